// No load path of its own: serves script/module/mav_Activity_discount,
// script/module/mav_Activity_sevenDayListView.
#pragma once

#include <string_view>

#include "engine/node.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// How a row of reward icons is laid in its area: each icon scaled by `scale`, the first `left`
// from the area's left edge, the next one `step` of an icon's unscaled width further on, all
// centred in the area's height.
struct IconStrip {
  double scale = 1;
  double step = 1;
  double left = 0;
};

// The icons of a RewardList ("kind:id:count;" entries) laid in `area`; the icons open their
// item or card popup when tapped. A piece that is not three numbers is one log line and is left
// out.
void addIconStrip(runtime::State& state, std::string_view rewards, engine::Node& area,
                  const IconStrip& strip);

}  // namespace arpg::script::module
