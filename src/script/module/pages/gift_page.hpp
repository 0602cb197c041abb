// Load paths script/module/mav_Activity_coinGift, script/module/mav_Activity_dimondGift.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The modules script/module/mav_Activity_coinGift and script/module/mav_Activity_dimondGift: the
// gold and the diamond gift pages of the hub, the window classes `coinGift` and `dimondGift`, one
// controller whose differences are data. `new`(activity id) shows the pack (the first opening-event
// row of the page's type), the VIP level it needs and one button: bought (disabled), buy, or
// recharge while the VIP level or the diamonds kept at the last build or refresh fall short. One
// activity id (11 for the gold pack, 12 for the diamond pack) names the record the page reads,
// its recharge screen and its purchase, and its answers refresh the page (`afterUpdateView`).
void coinGiftModule(runtime::State& state);
void dimondGiftModule(runtime::State& state);

// The refresh afterUpdateView() of either gift page, as the hub's answer table calls it (a
// WindowRefresh).
void refreshGiftPage(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
