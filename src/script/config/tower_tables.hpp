#pragma once

#include <string_view>

#include "runtime/table.hpp"

namespace arpg::script::config {

// One floor reward of one stage of the endless tower.
struct EndlessTowerRow {
  int id = 0;
  int stage = 0;
  int floor = 0;
  std::string_view bouns{};  // RewardList
};

// One rank band of one stage of the gold or the speed challenge.
struct RankTowerRow {
  int id = 0;
  std::string_view rank{};  // "low:high", both included
  int stage = 0;
  std::string_view bouns{};  // RewardList
};

runtime::TablePtr endlessTowerTable();
runtime::TablePtr expTowerTable();
runtime::TablePtr moneyTowerTable();

}  // namespace arpg::script::config
