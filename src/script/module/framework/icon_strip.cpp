// No load path of its own: serves script/module/mav_Activity_discount,
// script/module/mav_Activity_sevenDayListView.
#include "script/module/framework/icon_strip.hpp"

#include "script/utils/reward_icon.hpp"
#include "script/utils/reward_list.hpp"

namespace arpg::script::module {

// Adds one icon for each entry the reward text yields, left to right, and leaves the area's
// existing children in place, so a second call lays its icons over the first ones.
void addIconStrip(runtime::State& state, std::string_view rewards, engine::Node& area,
                  const IconStrip& strip) {
  const double y = area.contentSize().height / 2;
  double n = 0;
  for (const utils::RewardEntry& e : utils::readRewardList(rewards, state.log())) {
    engine::NodePtr icon = utils::createIcon(state, e.kind, e.id, e.count, true);
    const double width = icon->contentSize().width;
    icon->setScale(strip.scale);
    icon->setAnchorPoint({0, 0.5});
    // With `left` 10, `step` 0.6 and icons 100 wide, the left edges fall at 10, 70 and 130,
    // whatever the scale.
    icon->setPosition(strip.left + n * strip.step * width, y);
    area.addChild(icon);
    ++n;
  }
}

}  // namespace arpg::script::module
