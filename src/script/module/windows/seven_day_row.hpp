// Load path script/module/mav_Activity_sevenDayListView.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_sevenDayListView: one task row of the seven-day window,
// the window class `sevenDayListView`, on the threshold rows' layout. `new`(task row record,
// index from 1) shows the title, the reward icons and, when the held day has progress for the
// task (its kind and target), the count and the claim button's state or the claimed mark.
// `setCallFunc`(fn): fn(index) is called when the claim button is released inside it.
void sevenDayListViewModule(runtime::State& state);

}  // namespace arpg::script::module
