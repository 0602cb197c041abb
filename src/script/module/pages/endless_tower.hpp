// Load path script/module/mav_Activity_endlessTower.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_endlessTower: the endless tower page of the hub, the
// window class `endlessTower` (it loads the row module first). `new`(stage, floors broken through,
// best floor) lists the floor rows of the stage the tower shows for the record's stage in a
// table view, one endlessListView a row. A press on a row shows its reward and claims it; the
// same row pressed again before another is ignored. `afterUpdateTowerView`() redraws the row
// pressed last from the stored record, and nothing when no row has been pressed.
void endlessTowerModule(runtime::State& state);

// The refresh afterUpdateTowerView(), as the hub's answer table calls it (a WindowRefresh).
void refreshEndlessTower(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
