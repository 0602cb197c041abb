// Load path script/module/mav_Activity_weekCardView.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_weekCardView: the week-card overlay, the window class
// `weekCardView`, built with its activity id and added to the hub as its child "weekCardView".
// Up to six week cards in display order, each bought once with diamonds and then claimed once a
// day; it swallows every touch while it is open. `afterUpdateWeekView`() reads the list of
// record 132 again and redraws the buttons of the slots built at open.
void weekCardViewModule(runtime::State& state);

// The refresh afterUpdateWeekView() of the week-card overlay, as the hub's answer table calls it (a
// WindowRefresh).
void refreshWeekCardView(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
