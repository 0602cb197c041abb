// Load path script/module/mav_Activity_discount.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_discount: the seven-day window's discount popup, the
// window class `activityDiscount`. `new`(day number, seven_day_table row) shows the row's list
// and discount prices, its pack and its discount in tenths, and a buy button or, when the
// diamonds do not exceed the discount price, a recharge button (`updateDiscountBtn`(bought
// flag)). Buy asks for the pack of the day it was built with. A touch that begins outside the
// panel closes the popup; every touch is swallowed while it is open.
void discountModule(runtime::State& state);

}  // namespace arpg::script::module
