#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host_log.hpp"
#include "runtime/value.hpp"

namespace arpg::script::utils {

// Items 1, 2 and 3 are the currencies.
inline constexpr double kGoldItem = 1;
inline constexpr double kDiamondItem = 2;
inline constexpr double kStaminaItem = 3;

struct RewardEntry {
  double kind = 0;  // 0 an item, 1 a card
  double id = 0;
  double count = 0;
  friend bool operator==(const RewardEntry&, const RewardEntry&) = default;
};

// The standard form: "kind:id:count;" entries. Empty fragments are skipped; a fragment that is not
// three numbers is one log line and is skipped.
std::vector<RewardEntry> readRewardList(std::string_view text, runtime::HostLog& log);

// Whether `text` is a reward list in the standard form exactly: entries of three numbers joined
// by ":", each ended by ";", a number being digits with an optional minus before them and an
// optional point and digits after them; no blanks, no empty entries. The empty text is one (it
// holds no entry).
bool isStandardRewardList(std::string_view text);

// Dungeon currency rewards: the number 0 for none, else "id:count;" entries, each an item.
std::vector<RewardEntry> readCurrencyRewards(const runtime::Value& field, runtime::HostLog& log);

// Class-first entries "class:kind:id:count;": the class is dropped, every entry shown.
std::vector<RewardEntry> readClassFirstRewards(std::string_view text, runtime::HostLog& log);
// The popup text of a class-first list: each entry's kind, id and count texts joined by ":"
// and followed by ";".
std::string classFirstPopupText(std::string_view text);

// The five-field sign-in entry "vip , multiple , kind , id , count".
struct SignInReward {
  double vip = 0;       // 0: no VIP bonus; above 0 the day's cell carries a VIP badge
  double multiple = 0;  // 2 to 10 on the badge
  RewardEntry reward;
  std::string popupText;  // the kind, id and count texts as they stand, blanks kept
};
// False (with one log line) when the text is not five numbers.
bool readSignInReward(std::string_view text, SignInReward& out, runtime::HostLog& log);

// Fragments of a text cut at every `sep` (empty fragments kept).
std::vector<std::string_view> cutAt(std::string_view text, char sep);
// A field read as a number, blanks around it ignored.
bool readNumber(std::string_view field, double& out);

}  // namespace arpg::script::utils
