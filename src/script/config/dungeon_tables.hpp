#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/row_set.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// Settings of one event dungeon (activities 18, 19 and 130), keyed by the activity id.
struct ActivityCopyRow {
  int id = 0;
  std::string activityName{};
  std::string gameplayDes{};
  int rank = 0;                 // 1: the page shows its ranking button
  int mode = 0;                 // 1: the dungeon has difficulties
  NumberOrText unlockMode = 0;  // "difficulty:level;" entries, or 0 without difficulties
  NumberOrText modeScore = 0;
  std::optional<std::string> modeStandardScore{};  // row 19 has none
  int useCard = 0;
  int effectiveTimes = 0;
  int buyTimes = 0;
  std::string vipBuyTimes{};  // "vip:purchases;" entries
  int price = 0;
  int bestRecord = 0;
  int ruleDes = 0;  // row of the description table
  std::string opendes{};
};

// A threshold of the barrel array (a place bound, `Rank`) or of the goblin dungeon (a star
// total, `TotalStars`) and its prizes.
struct PrizeRow {
  int id = 0;
  int threshold = 0;
  NumberOrText itemRewards = 0;      // a reward list, or 0: no item reward
  NumberOrText currencyRewards = 0;  // 0: no currency reward
};

// A score threshold of one squad-dungeon difficulty and its prizes.
struct AteamPrizeRow {
  int id = 0;
  int mode = 0;
  int totalScore = 0;
  NumberOrText itemRewards = 0;
  NumberOrText currencyRewards = 0;
};

const DataTable<ActivityCopyRow>& activityCopyTable();
const DataTable<PrizeRow>& caskPrizeTable();
const DataTable<AteamPrizeRow>& ateamPrizeTable();
const DataTable<PrizeRow>& goblinPrizeTable();

}  // namespace arpg::script::config
