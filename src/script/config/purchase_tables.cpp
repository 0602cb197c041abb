#include "script/config/purchase_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

namespace {

const content::Schema<BuyGoldCostRow> kBuyGoldCostSchema{
    "buygold_cost",
    {
        {"Lv", &BuyGoldCostRow::lv},
        {"Gold", &BuyGoldCostRow::gold},
        {"Crit", &BuyGoldCostRow::crit},
        {"CritBouns", &BuyGoldCostRow::critBouns},
    }};

const content::Schema<PayPriceRow> kPayPriceSchema{"pay_price",
                                                   {
                                                       {"id", &PayPriceRow::id},
                                                       {"type", &PayPriceRow::type},
                                                       {"start", &PayPriceRow::start},
                                                       {"stop", &PayPriceRow::stop},
                                                       {"money_tpye", &PayPriceRow::moneyTpye},
                                                       {"number", &PayPriceRow::number},
                                                   }};

const content::Schema<WeekCardRow> kWeekCardSchema{"week_data",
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

}  // namespace

const TableForm& buyGoldCostTable() {
  static const SchemaForm form(kBuyGoldCostSchema);
  return form;
}

const TableForm& payPriceTable() {
  static const SchemaForm form(kPayPriceSchema);
  return form;
}

const TableForm& weekCardTable() {
  static const SchemaForm form(kWeekCardSchema);
  return form;
}

const content::RowSet<WeekCardRow>* weekCardRows(runtime::State& state) {
  return tableRows(state, "week_data", kWeekCardSchema).rows.get();
}

const content::RowSet<PayPriceRow>* payPriceRows(runtime::State& state) {
  return tableRows(state, "pay_price", kPayPriceSchema).rows.get();
}

const content::RowSet<BuyGoldCostRow>* buyGoldCostRows(runtime::State& state) {
  return tableRows(state, "buygold_cost", kBuyGoldCostSchema).rows.get();
}

}  // namespace arpg::script::config
