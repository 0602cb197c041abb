// Load path script/module/mav_Activity_metallurgyListView.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_metallurgyListView: one recipe row of the blueprint
// exchange page, the window class `goldMetallurgyListView`. `new`(recipe id) shows the recipe's
// target item (icon with the count given, name, the count owned, read from the UI bridge at every
// build) and an exchange button, which carries the recipe id as its tag and opens the selection
// overlay `metallurgyView` on top of the hub. A recipe id without a festival_alchemy row builds
// an empty row and writes one line.
void metallurgyListViewModule(runtime::State& state);

}  // namespace arpg::script::module
