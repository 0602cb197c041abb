// No load path of its own: serves script/module/mav_Activity_metallurgyView.
#include "script/module/pages/blueprint_exchange.hpp"

#include <algorithm>
#include <utility>

namespace arpg::script::module {

// Moves units of items between a candidate list and a chosen list, both looked up by item id. The
// single steps share addOne and takeOne, which answer true when a list changed its length. A
// caller adds first and takes second, because the take can erase the very entry whose index the
// add needs. oneKey makes many such moves at once.
BlueprintExchange::BlueprintExchange(std::vector<BlueprintStack> candidates, long long pay)
    : candidates_(std::move(candidates)), pay_(pay) {}

long long BlueprintExchange::chosenTotal() const {
  long long total = 0;
  for (const BlueprintStack& s : chosen_)
    total += s.count;
  return total;
}

std::optional<std::size_t> BlueprintExchange::find(const std::vector<BlueprintStack>& side,
                                                   int itemId) {
  for (std::size_t i = 0; i < side.size(); ++i) {
    if (side[i].itemId == itemId)
      return i;
  }
  return std::nullopt;
}

// Only the id, position and type are copied from `like`; a new entry starts at one unit whatever
// count `like` has.
bool BlueprintExchange::addOne(std::vector<BlueprintStack>& to, const BlueprintStack& like) {
  if (std::optional<std::size_t> i = find(to, like.itemId)) {
    ++to[*i].count;
    return false;
  }
  to.push_back(BlueprintStack{like.itemId, 1, like.pos, like.type});
  return true;
}

// False means either a bad index, with nothing changed, or a count that merely fell. After an
// erase the later entries move down by one index.
bool BlueprintExchange::takeOne(std::vector<BlueprintStack>& from, std::size_t i) {
  if (i >= from.size())
    return false;
  if (--from[i].count > 0)
    return false;
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

bool BlueprintExchange::addChosen(std::size_t candidate) {
  return candidate < candidates_.size() && addOne(chosen_, candidates_[candidate]);
}

bool BlueprintExchange::takeCandidate(std::size_t candidate) {
  return takeOne(candidates_, candidate);
}

bool BlueprintExchange::addCandidate(std::size_t chosen) {
  return chosen < chosen_.size() && addOne(candidates_, chosen_[chosen]);
}

bool BlueprintExchange::takeChosen(std::size_t chosen) {
  return takeOne(chosen_, chosen);
}

void BlueprintExchange::oneKey() {
  long long total = chosenTotal();
  for (BlueprintStack& candidate : candidates_) {
    if (total >= pay_)
      break;
    // As many single moves as the candidate holds or the choice still lacks, made at once.
    const long long moved = std::min(candidate.count, pay_ - total);
    // Skips an entry with no units, for which addOne would still create a chosen entry.
    if (moved <= 0)
      continue;
    // addOne makes sure the entry exists and counts the first unit, so moved - 1 is added after
    // it. With pay 10, total 4 and a candidate of 8, moved is 6: one unit plus 5, and 2 stay
    // behind.
    addOne(chosen_, candidate);
    chosen_[*find(chosen_, candidate.itemId)].count += moved - 1;
    candidate.count -= moved;
    total += moved;
  }
  // Emptied entries go after the loop, since erasing inside it would invalidate the iteration.
  std::erase_if(candidates_, [](const BlueprintStack& s) { return s.count <= 0; });
}

// Recipe 7 with 2 units at position 3 and 1 at position 9 gives "7,3:2;9:1;". An empty choice
// gives "7,".
std::string BlueprintExchange::exchangeText(int recipeId) const {
  std::string text = std::to_string(recipeId) + ",";
  for (const BlueprintStack& s : chosen_)
    text += std::to_string(s.pos) + ":" + std::to_string(s.count) + ";";
  return text;
}

}  // namespace arpg::script::module
