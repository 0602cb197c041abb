// Load paths script/module/mav_Activity_recruitView, script/module/mav_Activity_wechat.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The modules script/module/mav_Activity_recruitView and script/module/mav_Activity_wechat: the
// two picture pages of the hub on the month-card layout, the window classes `RecruitView` (the
// card-draw promotion, whose go button opens the host's card-draw screen) and `WeChatView` (a
// picture alone), one controller whose differences are data. Neither is refreshed.
void recruitViewModule(runtime::State& state);
void weChatViewModule(runtime::State& state);

}  // namespace arpg::script::module
