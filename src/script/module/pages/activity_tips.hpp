// Load path script/module/mav_Activity_tips.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_tips: the confirmation dialog `activityTips`, a window over
// ccbNode built with a `tipstabel` record {ytype, btype, text, title, limit} and laid over the
// hub as "copyTipsView". `ytype` picks what it shows (1 or none: the text; 2: the text and the
// limit line; 3: the title and the text; 4: all three; above 4: none of them), `btype` its
// buttons (1 or none: OK and Cancel; above 1: OK alone, centred). `setFunc`(action) gives OK its
// action; OK runs it, if there is one, and then the dialog closes; Cancel only closes it.
void activityTipsModule(runtime::State& state);

}  // namespace arpg::script::module
