/*
 * Describes the buy-gold, price-list and week-card tables by tying column names to row members.
 * Each accessor builds its description on its first call and returns the same object from then on,
 * so callers share it and may keep the reference. The three do not depend on each other and can be
 * called in any order.
 */
#include "script/config/purchase_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// The two leading texts are separate names for the table, one short and one a path; they differ in
// case, so one cannot stand in for the other.
const DataTable<BuyGoldCostRow>& buyGoldCostTable() {
  static const DataTable<BuyGoldCostRow> table{"buygold_cost",
                                               "script/config/BuyGold_Cost",
                                               {
                                                   {"Lv", &BuyGoldCostRow::lv},
                                                   {"Gold", &BuyGoldCostRow::gold},
                                                   {"Crit", &BuyGoldCostRow::crit},
                                                   {"CritBouns", &BuyGoldCostRow::critBouns},
                                               }};
  return table;
}

// A row with start 1, stop 3 and number 20 prices the first three purchases at 20 each, 60
// together.
const DataTable<PayPriceRow>& payPriceTable() {
  static const DataTable<PayPriceRow> table{"pay_price",
                                            "script/config/payPrice",
                                            {
                                                {"id", &PayPriceRow::id},
                                                {"type", &PayPriceRow::type},
                                                {"start", &PayPriceRow::start},
                                                {"stop", &PayPriceRow::stop},
                                                {"money_tpye", &PayPriceRow::moneyTpye},
                                                {"number", &PayPriceRow::number},
                                            }};
  return table;
}

// The short name week_data does not follow the path's WeekCard, so a search for one misses the
// other. RewardID with RewardNum and RewardID1 with RewardNum1 are two rewards that share the
// single RewardType.
const DataTable<WeekCardRow>& weekCardTable() {
  static const DataTable<WeekCardRow> table{"week_data",
                                            "script/config/WeekCard",
                                            {
                                                {"ID", &WeekCardRow::id},
                                                {"Type", &WeekCardRow::type},
                                                {"worthy", &WeekCardRow::worthy},
                                                {"PriceType", &WeekCardRow::priceType},
                                                {"Price", &WeekCardRow::price},
                                                {"periods", &WeekCardRow::periods},
                                                {"RewardType", &WeekCardRow::rewardType},
                                                {"RewardID", &WeekCardRow::rewardId},
                                                {"RewardNum", &WeekCardRow::rewardNum},
                                                {"RewardID1", &WeekCardRow::rewardId1},
                                                {"RewardNum1", &WeekCardRow::rewardNum1},
                                                {"Box", &WeekCardRow::box},
                                                {"Times", &WeekCardRow::times},
                                                {"name", &WeekCardRow::name},
                                                {"des", &WeekCardRow::des},
                                            }};
  return table;
}

}  // namespace arpg::script::config
