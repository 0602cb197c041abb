// Load path script/module/mav_Activity_metallurgy.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_metallurgy: the blueprint exchange page of the hub
// (activity 6), the window class `goldMetallurgy`, built without arguments. It shows the
// exchange rule and a table of one recipe row per recipe id of the stored record 6's `list`;
// `afterUpdateTowerView`() reads the list again and rebuilds every row. The module loads the
// row's and the overlay's modules.
void metallurgyModule(runtime::State& state);

// The refresh afterUpdateTowerView(), as the hub's answer table calls it (a WindowRefresh).
void refreshMetallurgy(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
