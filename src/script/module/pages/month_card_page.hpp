// Load path script/module/mav_Activity_monthCard.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_monthCard: the month card page of the hub, the window
// class `monthCard`, built with its activity id. Two cards, each with the days it has left and a
// button that claims the day's reward while the card runs and opens the recharge screen
// otherwise. `afterUpdateMonthView`() redraws both cards from the stored record and the server
// time, as the build does.
void monthCardModule(runtime::State& state);

// The refresh afterUpdateMonthView(), as the hub's answer table calls it (a WindowRefresh).
void refreshMonthCard(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
