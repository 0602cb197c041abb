#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_monthCard: the month card page of the hub, the window
// class `monthCard`, built with its activity id. Two cards, each with the days it has left and a
// button that claims the day's reward while the card runs and opens the recharge screen
// otherwise. `afterUpdateMonthView`() redraws both cards from the stored record and the server
// time, as the build does.
void monthCardModule(runtime::State& state);

}  // namespace arpg::script::module
