// Load paths script/module/mav_Activity_accumulate, script/module/mav_Activity_getStar.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The threshold reward pages of the hub, one controller for both families (threshold_rows.hpp
// holds what sets the pages apart):
//   script/module/mav_Activity_accumulate  `accumulateCharge.new(activity id)`, the pages of the
//                                          catalogue types 1, 2 and 3
//   script/module/mav_Activity_getStar     `getStar.new(activity id)`, activities 8, 9 and 131
// A page lists its rows, taken once at build, in a table view in place of its layout's
// placeholder; each row is drawn from the current records whenever it comes into view or is
// refreshed. A press on a row's button claims it (a popup of its rewards first where the page
// shows one); a second press of the row pressed last does nothing until another row has been
// pressed. `afterUpdateStarView()` redraws every row of an accumulate page and its dates, and
// only the row pressed last of a star page.
void accumulateModule(runtime::State& state);
void getStarModule(runtime::State& state);

// The refresh afterUpdateStarView() of an accumulate or a star page, as the hub's answer table
// calls it (a WindowRefresh).
void refreshThresholdPage(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
