#pragma once

#include <string>
#include <string_view>

#include "content/row_set.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// The gold that one purchase of the buy-gold window brings at one player level.
struct BuyGoldCostRow {
  int lv = 0;
  int gold = 0;
  int crit = 0;
  int critBouns = 0;
};

// One step of a price list: purchases `start` to `stop` (both included) cost `number` each.
struct PayPriceRow {
  int id = 0;
  int type = 0;
  int start = 0;
  int stop = 0;
  int moneyTpye = 0;
  int number = 0;
};

// One week card of one stage.
struct WeekCardRow {
  int id = 0;
  int type = 0;  // 1 skill books, 2 experience cards, 3 gems
  int worthy = 0;
  int priceType = 0;  // 0: diamonds
  int price = 0;
  int periods = 0;
  int rewardType = 0;  // kind of both daily rewards
  int rewardId = 0;
  int rewardNum = 0;
  int rewardId1 = 0;
  int rewardNum1 = 0;
  int box = 0;
  int times = 0;  // stage
  std::string name{};
  std::string des{};
};

const DataTable<BuyGoldCostRow>& buyGoldCostTable();
const DataTable<PayPriceRow>& payPriceTable();
const DataTable<WeekCardRow>& weekCardTable();

}  // namespace arpg::script::config
