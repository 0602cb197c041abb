// Load path script/module/mav_Activity_physicalGet.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_physicalGet: the stamina feast page `physicalGet` of
// the hub, activity 2. `physicalGet.new(warreserve)` sets its claim button from the local hour
// of the server time and the day's claim state, and checks every second whether the feast hours
// have made the stamina claimable. The press asks the server for it; the answer
// (`afterPhysicalUpate(warreserve)`) shows the stamina given and sets the button again.
void physicalGetModule(runtime::State& state);

// The refresh afterPhysicalUpate(warreserve), as the hub's answer table calls it (a WindowRefresh).
void refreshPhysicalGet(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
