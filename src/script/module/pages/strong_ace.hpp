// Load path script/module/mav_Activity_strongAce.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_strongAce: the hub page `strongAce` of the combat-power
// ranking (activity 10), a window over ccbNode. It has a reward tab (the ranking, each row with
// the reward of its rank, and the player's rank) and a rule tab, switched at touch-down on a
// tab; the activity's dates stand in a box above them. Built, it asks the server for the ranking
// at once, and `afterUpdateView` draws what the answer stored in record 10.
void strongAceModule(runtime::State& state);

// The refresh afterUpdateView(), as the hub's answer table calls it (a WindowRefresh).
void refreshStrongAce(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
