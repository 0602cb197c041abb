// Load path script/module/mav_Activity_sevenDay.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_sevenDay: the stand-alone seven-day event window, the
// window class `sevenDay`, built with nothing. It lists the seven event days, of which those up
// to the current event day (read once, at the build) can be chosen by a tap, shows the chosen
// day (a `sevenDayView`), the event's end date, and a discount button that opens the discount
// popup (`activityDiscount`) over everything. `afterUpdateSevenView` hands the server's answer
// to the day shown; `afterRewardDiscount` hides the discount button once the pack is bought.
// Close empties the activity model.
void sevenDayModule(runtime::State& state);

// The refresh afterUpdateSevenView() of the seven-day window, as the entry point updateSevenDayView
// calls it (a WindowRefresh).
void refreshSevenDay(runtime::State& state, const runtime::Value& window, runtime::Args args);

// The refresh afterRewardDiscount() of the seven-day window, as the entry point updateDiscountView
// calls it (a WindowRefresh).
void refreshSevenDayDiscount(runtime::State& state, const runtime::Value& window,
                             runtime::Args args);

}  // namespace arpg::script::module
