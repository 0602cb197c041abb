// Load path script/module/mav_Activity_copySort.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_copySort: the ranking overlay `copySort` of the event
// dungeons, a window over ccbNode built with the activity id and laid over the hub as
// "copySortView". It asks the server for the ranking at most once in 10 s of server time over all
// the dungeons (`sCopyTouchTime` of the model); in between, and when the answer comes
// (`afterUpdateData`, called by the hub), it shows the `list` of the record the model holds, one
// 40-high row an entry: place, name, score. Button 300 closes it.
void copySortModule(runtime::State& state);

// The refresh afterUpdateData() of the ranking overlay, as the hub's answer table calls it (a
// WindowRefresh).
void refreshCopySort(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
