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

const TableForm& endlessTowerTable();
const TableForm& expTowerTable();
const TableForm& moneyTowerTable();

// The typed rows of these tables, for the layer's own readers; none when a table's file cannot
// be used.
const content::RowSet<EndlessTowerRow>* endlessTowerRows(runtime::State& state);
const content::RowSet<RankTowerRow>* expTowerRows(runtime::State& state);
const content::RowSet<RankTowerRow>* moneyTowerRows(runtime::State& state);

}  // namespace arpg::script::config
