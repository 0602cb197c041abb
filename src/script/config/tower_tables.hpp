#pragma once

#include <string>
#include <string_view>

#include "content/row_set.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// One floor reward of one stage of the endless tower.
struct EndlessTowerRow {
  int id = 0;
  int stage = 0;
  int floor = 0;
  std::string bouns{};  // RewardList
};

// One rank band of one stage of the gold or the speed challenge.
struct RankTowerRow {
  int id = 0;
  std::string rank{};  // "low:high", both included
  int stage = 0;
  std::string bouns{};  // RewardList
};

const DataTable<EndlessTowerRow>& endlessTowerTable();
const DataTable<RankTowerRow>& expTowerTable();
const DataTable<RankTowerRow>& moneyTowerTable();

}  // namespace arpg::script::config
