// Load path script/module/mav_Activity_practicePlace.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_practicePlace: the hub page `practicePlace` of the gold
// challenge (activity 4) and the speed challenge (activity 5), a window over ccbNode. Built with
// the activity id, it asks the server for the ranking at once; `afterShowView` draws what the
// answer stored in the page's own record: the ranking table, the player's rank, value and
// difficulty, and the reward the player's rank earns at the stage in use. The two challenges
// differ only in their title picture, description row and reward table.
void practicePlaceModule(runtime::State& state);

// The refresh afterShowView(activity id), as the hub's answer table calls it (a WindowRefresh).
void refreshPracticePlace(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
