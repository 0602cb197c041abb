// Load path script/module/mav_Activity_cityfirstCharge.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_cityfirstCharge: the stand-alone first-recharge window,
// the window class `cityfirstCharge`. `new`(literal {id, value, seal}) shows the first-recharge
// gift in two rows of three slots, the amount recharged, and the button that `value` calls for:
// 0 recharge (opens the recharge screen of `id`), 1 claim (the popup, the host's part of the
// claim, then the window closes), 2 the claim button disabled. `afterUpdateView`(literal) takes
// the new `value` and `seal`. Close empties the activity model.
void cityfirstChargeModule(runtime::State& state);

// The refresh afterUpdateView(record) of the first-recharge window, as the entry point
// updateFirstRechargeView calls it (a WindowRefresh).
void refreshFirstRecharge(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
