// Load path script/module/mav_Activity_sevenDayView.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_sevenDayView: one day of the seven-day window, the
// window class `sevenDayView`. `new`(the day's seven_day_table row) shows up to four tabs, one
// for each of the day's tab types, and under the selected one (tab 1 at first) a table of the
// tab's task rows. A tap on another shown tab selects it. `getTouchIndex`(index) claims the row
// of that index unless it is the row claimed last; `afterUpdateSevenView` rebuilds that row.
// Touches pass on to the window beneath.
void sevenDayViewModule(runtime::State& state);

// The refresh afterUpdateSevenView() of a day's task list, as the seven-day window's refresh calls
// it (a WindowRefresh).
void refreshSevenDayView(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
