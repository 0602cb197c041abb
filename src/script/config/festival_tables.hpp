#pragma once

#include <string>
#include <string_view>

#include "content/row_set.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// One day of one sign-in period.
struct SignBaseRow {
  int id = 0;
  int teamId = 0;       // the period
  int count = 0;        // the day within the period
  std::string bouns{};  // "vip , multiple , kind , id , count"
};

// One threshold reward of the first recharge, the returning player or an accumulate activity.
struct Festival3Row {
  int id = 0;
  int type = 0;
  int periods = 0;
  int parameter = 0;
  std::string items{};  // RewardList
  std::string description{};
};

// One row of the opening-event family.
struct OpenServiceRow {
  int id = 0;
  int type = 0;
  int parameter = 0;
  std::string items{};  // class:kind:id:count entries
};

// One task of the seven-day event.
struct HilarityRow {
  int id = 0;
  int day = 0;
  std::string tabs{};
  int exhibition = 0;  // the tab
  int type = 0;        // the task kind
  int num = 0;         // the target
  std::string title{};
  std::string award{};  // RewardList
};

// One day of the seven-day event: its tabs and its discount pack.
struct SevenDayRow {
  int days = 0;
  NumberOrText types = 0;  // "1,2,3" or a single number
  std::string commodity{};
  int price = 0;
  int sale = 0;
};

const DataTable<SignBaseRow>& signBaseTable();
const DataTable<Festival3Row>& festival3Table();
const DataTable<OpenServiceRow>& openServiceTable();
const DataTable<HilarityRow>& hilarityTable();
const DataTable<SevenDayRow>& sevenDayTable();

}  // namespace arpg::script::config
