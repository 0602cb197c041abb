// Load path script/module/mav_Activity_copy.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_copy: the hub page `activityCopy` of the event dungeons
// 18, 19 and 130, a window over ccbNode, built with the activity id. It shows the dungeon's
// title, description and opening time, the attempts left, the best score (18) or the total stars,
// the battle team and, for a dungeon with difficulties, the difficulty selector. Its begin button
// enters the dungeon battle and empties the activity model; its other buttons open the rule,
// ranking and prize overlays on the hub, change the battle team, move the difficulty and buy an
// attempt after a confirmation dialog. The three dungeons differ only in their table rows.
// `afterUpdateView` draws the counters, the team and the difficulty again from the stored record.
//
// It loads the modules of the overlays; an overlay whose class does not exist opens nothing and
// writes one line.
void activityCopyModule(runtime::State& state);

// The refresh afterUpdateView() of the event-dungeon page, as the hub's answer table calls it (a
// WindowRefresh).
void refreshActivityCopy(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
