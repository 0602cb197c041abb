#pragma once

#include <string_view>

#include "runtime/table.hpp"
#include "script/config/table_builder.hpp"

namespace arpg::script::config {

// One day of one sign-in period.
struct SignBaseRow {
  int id = 0;
  int teamId = 0;            // the period
  int count = 0;             // the day within the period
  std::string_view bouns{};  // "vip , multiple , kind , id , count"
};

// One threshold reward of the first recharge, the returning player or an accumulate activity.
struct Festival3Row {
  int id = 0;
  int type = 0;
  int periods = 0;
  int parameter = 0;
  std::string_view items{};  // RewardList
  std::string_view description{};
};

// One row of the opening-event family.
struct OpenServiceRow {
  int id = 0;
  int type = 0;
  int parameter = 0;
  std::string_view items{};  // class:kind:id:count entries
};

// One task of the seven-day event.
struct HilarityRow {
  int id = 0;
  int day = 0;
  std::string_view tabs{};
  int exhibition = 0;  // the tab
  int type = 0;        // the task kind
  int num = 0;         // the target
  std::string_view title{};
  std::string_view award{};  // RewardList
};

// One day of the seven-day event: its tabs and its discount pack.
struct SevenDayRow {
  int days = 0;
  NumberOrText types = 0;  // "1,2,3" or a single number
  std::string_view commodity{};
  int price = 0;
  int sale = 0;
};

runtime::TablePtr signBaseTable();
runtime::TablePtr festival3Table();
runtime::TablePtr openServiceTable();
runtime::TablePtr hilarityTable();
runtime::TablePtr sevenDayTable();

}  // namespace arpg::script::config
