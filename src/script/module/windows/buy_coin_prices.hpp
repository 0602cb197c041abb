// No load path of its own: serves script/module/mav_Activity_buyCoin.
#pragma once

#include <optional>

#include "runtime/state.hpp"

namespace arpg::script::module {

// The price lists of the buy-gold window in `pay_price`: list 8 prices a single purchase, list
// 11 each purchase of a multiple one.
inline constexpr int kSinglePriceList = 8;
inline constexpr int kMultiplePriceList = 11;
// The most purchases one press of the several button makes.
inline constexpr double kMostPurchasesAtOnce = 10;

// The diamonds that purchase number `n` costs in list `type`: the row whose `start` to `stop`
// (both included) holds n. None when no row covers it, with one host-log line.
std::optional<double> getPrice(runtime::State& state, int type, double n);

// The purchases a press of the several button makes: those left, at most ten; 0 or less when
// none is left.
double getMoreBuyNum(double curnum, double buynum);

// The price of the next `k` purchases after `curnum`, each priced in list 11; 0 when k is 0 or
// less. None when a purchase among them has no price.
std::optional<double> getTenPrice(runtime::State& state, double curnum, double k);

}  // namespace arpg::script::module
