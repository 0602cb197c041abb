// Load path script/module/mav_Activity_endlessListView.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_endlessListView: one floor row of the endless tower page,
// the window class `endlessListView`. `new`(row ID, floors broken through, index) builds the row
// of that festival_endlessTower ID: its label, its claim button (tagged with the index, from 1)
// and its reward icons; the claim flags are read from the stored record 3 at the build.
// `setCallFun`(callback) installs the press handler, which a press calls with the index. An ID
// without a row builds an empty row and writes one line.
void endlessListViewModule(runtime::State& state);

}  // namespace arpg::script::module
