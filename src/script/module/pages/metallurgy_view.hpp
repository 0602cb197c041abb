// Load path script/module/mav_Activity_metallurgyView.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_metallurgyView: the blueprint exchange's selection
// overlay, the window class `metallurgyView`, which a recipe row adds to the hub under the name
// "metallurgyView". `new`(recipe id, recipe row) reads the owned items from the UI bridge once
// and shows the blueprints that can pay for the recipe's target (same quality and item type) in
// one grid; a tap moves one unit between that grid and the grid of chosen ones, the one-key
// button fills the choice up to the recipe's Pay, and the exchange button sends the choice
// through `sentAlchemyMsg` once Pay units are chosen. The overlay swallows every touch. A
// recipe row that is no recipe, or a bag record that is no whole stack, is one log line; the
// stack is left out, and without a recipe only the close button works.
void metallurgyViewModule(runtime::State& state);

}  // namespace arpg::script::module
