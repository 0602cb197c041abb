// No load path of its own: serves script/module/mav_Activity_coinGift,
// script/module/mav_Activity_dimondGift, script/module/mav_Activity_firstCharge,
// script/module/mav_Activity_playerReturn.
#pragma once

#include <vector>

#include "engine/node.hpp"
#include "runtime/state.hpp"
#include "script/utils/reward_list.hpp"

namespace arpg::script::module {

// The reward row of the simple hub pages: one tappable icon an entry, in entry order, each at
// scale 0.6 and the next 0.7 icon widths further to the right, added to `area`.
void addRewardRow(runtime::State& state, engine::Node& area,
                  const std::vector<utils::RewardEntry>& entries);

}  // namespace arpg::script::module
