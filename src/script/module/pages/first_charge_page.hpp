// Load path script/module/mav_Activity_firstCharge.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_firstCharge: the first-recharge page of the hub, the
// window class `firstCharge`. `new`(activity id) shows the first-recharge gift and one button
// that follows the record's `value`: 0 recharge (opens the recharge screen), 1 claim (the popup,
// then the host's part of the claim), 2 claimed (disabled); any other value leaves the button as
// it was. `afterUpdateView`() reads the record again.
void firstChargeModule(runtime::State& state);

// The refresh afterUpdateView(), as the hub's answer table calls it (a WindowRefresh).
void refreshFirstCharge(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
