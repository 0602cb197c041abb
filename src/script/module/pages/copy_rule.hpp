// Load path script/module/mav_Activity_copyRule.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_copyRule: the rule overlay `copyRule` of the event
// dungeons, a window over ccbNode built with the id of a `festival_description` row and laid over
// the hub as "copyRuleView". The row's text, one line a piece between "#", scrolls from the top
// in the place of the layout's placeholder; button 180 closes it.
void copyRuleModule(runtime::State& state);

}  // namespace arpg::script::module
