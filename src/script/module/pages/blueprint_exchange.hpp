// No load path of its own: serves script/module/mav_Activity_metallurgyView.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.hpp"

namespace arpg::script::module {

// Some units of one owned blueprint on one side of the exchange. `pos` is the bag position the
// server names the item by; `type` is kept as the bag record gave it.
struct BlueprintStack {
  int itemId = 0;
  long long count = 0;
  long long pos = 0;
  runtime::Value type;
};

// The choice of blueprints paid for one recipe: the candidates the player owns, the units chosen
// so far, and the number the recipe takes. Units are only moved, so for every item the two
// counts add up to what was owned at the start; an entry whose count falls to 0 leaves its list,
// and the chosen total never passes `pay` through oneKey (the window refuses a tap itself once
// the total is reached).
//
// A move is two steps, the destination first, so that a window can start a flight between two
// cells that both still exist; each step answers whether its list gained or lost an entry (the
// grid must then be built again) rather than only a count.
class BlueprintExchange {
 public:
  BlueprintExchange() = default;
  BlueprintExchange(std::vector<BlueprintStack> candidates, long long pay);

  const std::vector<BlueprintStack>& candidates() const { return candidates_; }
  const std::vector<BlueprintStack>& chosen() const { return chosen_; }
  long long pay() const { return pay_; }
  long long chosenTotal() const;
  bool complete() const { return chosenTotal() >= pay_; }

  // One unit of candidate i's item joins the chosen side; true when it is a new entry there.
  bool addChosen(std::size_t candidate);
  // One unit leaves candidate i; true when the entry left the list.
  bool takeCandidate(std::size_t candidate);
  // The same back: chosen k's item joins the candidates (a new entry goes at the end).
  bool addCandidate(std::size_t chosen);
  bool takeChosen(std::size_t chosen);

  // Fills the chosen side from the candidates in list order, one unit at a time, until the
  // total reaches `pay` or the candidates run out; emptied candidates leave their list.
  void oneKey();

  // "<recipe>," then "<pos>:<count>;" for each chosen entry, in the chosen order: numbers only.
  std::string exchangeText(int recipeId) const;

  static std::optional<std::size_t> find(const std::vector<BlueprintStack>& side, int itemId);

 private:
  static bool addOne(std::vector<BlueprintStack>& to, const BlueprintStack& like);
  static bool takeOne(std::vector<BlueprintStack>& from, std::size_t i);

  std::vector<BlueprintStack> candidates_;
  std::vector<BlueprintStack> chosen_;
  long long pay_ = 0;
};

}  // namespace arpg::script::module
