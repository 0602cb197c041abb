// No load path of its own: serves script/module/mav_Activity_buyCoin.
#include "script/module/windows/buy_coin_prices.hpp"

#include <algorithm>
#include <string>

#include "runtime/format.hpp"
#include "script/config/purchase_tables.hpp"

namespace arpg::script::module {

std::optional<double> getPrice(runtime::State& state, int type, double n) {
  if (const auto* rows = config::payPriceTable().rows(state)) {
    // The first matching row wins, so where ranges overlap the order of the table decides.
    for (const config::PayPriceRow& row : rows->rows()) {
      if (row.type == type && row.start <= n && n <= row.stop)
        return row.number;
    }
  }
  state.log().write("buyCoin: no pay_price row of type " + std::to_string(type) +
                    " covers purchase " + runtime::formatNumber(n));
  return std::nullopt;
}

// With 3 of 20 purchases made, 17 are left and the result is 10; with 14 made it is 6.
double getMoreBuyNum(double curnum, double buynum) {
  return std::min(buynum - curnum, kMostPurchasesAtOnce);
}

std::optional<double> getTenPrice(runtime::State& state, double curnum, double k) {
  double sum = 0;
  for (double i = 1; i <= k; ++i) {
    // Purchases are numbered from 1, so with curnum 4 and k 3 this prices numbers 5, 6 and 7.
    std::optional<double> price = getPrice(state, kMultiplePriceList, curnum + i);
    if (!price)
      return std::nullopt;
    sum += *price;
  }
  return sum;
}

}  // namespace arpg::script::module
