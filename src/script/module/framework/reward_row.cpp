// No load path of its own: serves script/module/mav_Activity_coinGift,
// script/module/mav_Activity_dimondGift, script/module/mav_Activity_firstCharge,
// script/module/mav_Activity_playerReturn.
#include "script/module/framework/reward_row.hpp"

#include "script/utils/reward_icon.hpp"

namespace arpg::script::module {

namespace {
// The step is larger than the scale, which leaves a gap: an icon 100 wide is drawn 60 wide and the
// next starts 70 further on.
constexpr double kIconScale = 0.6;
constexpr double kIconStep = 0.7;
}  // namespace

void addRewardRow(runtime::State& state, engine::Node& area,
                  const std::vector<utils::RewardEntry>& entries) {
  double x = 0;
  for (const utils::RewardEntry& e : entries) {
    engine::NodePtr icon = utils::createIcon(state, e.kind, e.id, e.count, true);
    icon->setScale(kIconScale);
    icon->setPosition(x, 0);
    // Advanced by this icon's own width after it is placed, so the first stands at 0 and icons of
    // different widths still follow one another.
    x += kIconStep * icon->contentSize().width;
    area.addChild(icon);
  }
}

}  // namespace arpg::script::module
