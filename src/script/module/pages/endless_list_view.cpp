// Load path script/module/mav_Activity_endlessListView.
#include "script/module/pages/endless_list_view.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/config/tower_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Builds one entry of the endless tower's reward list: a label with the required and reached
// floors, a strip of reward icons and a claim button. build() looks up the table row from its
// first argument, then combines the floors reached with the claimed state to set the button and
// its words. The button's tag carries the row's index, and onButton() passes it to the function
// stored by setCallFun(). The entry itself sends no claim.
constexpr const char* kClass = "endlessListView";
// The layout and its tags.
struct TowerCellLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_towerCell.ccbi";
  static constexpr int label = 1;
  static constexpr int reward = 2;
  static constexpr int button = 13;
  static constexpr int buttonWords = 14;
};
constexpr engine::Size kStripSize{216, 76};
constexpr double kIconScale = 0.7;
constexpr double kIconStep = 0.8;
constexpr double kIconLeft = 5;
constexpr double kTowerActivity = 3;

class EndlessListView : public Page {
 public:
  EndlessListView(State&, const Value& self) : Page(self, kClass) {}

  void build(State& state, Args a) {
    const auto* rows = config::endlessTowerTable().rows(state);
    // An argument that is no number is looked up as -1. If no row is found, the entry logs it and
    // builds nothing.
    const config::EndlessTowerRow* row =
        rows ? rows->find(numberOf(runtime::arg(a, 0)).value_or(-1)) : nullptr;
    if (!row) {
      state.log().write(std::string(kClass) + ": no festival_endlessTower row " +
                        runtime::toText(runtime::arg(a, 0)));
      return;
    }
    // A missing or negative floor count is treated as 0.
    const double floors = std::max(0.0, numberOf(runtime::arg(a, 1)).value_or(0));
    // The row's index, which the claim hands back; 0, which names no row, when it is none.
    const std::optional<double> given = numberOf(runtime::arg(a, 2));
    const int index = given ? runtime::toInteger<int>(state.log(), kClass, *given).value_or(0) : 0;
    engine::NodePtr root = loadLayout(state, TowerCellLayout::file);
    if (!root)
      return;
    std::array<Value, 2> fill{Value(row->floor), Value(floors)};
    setLabelText(state, root.get(), TowerCellLayout::label,
                 utils::formatText(utils::wordText(state, "endless_List_Label"), fill), kClass);
    // The cast fails quietly when the child is missing or no label; only the font settings are
    // then skipped.
    if (auto* label = dynamic_cast<engine::Label*>(root->childByTag(TowerCellLayout::label))) {
      label->setFontFile(std::string(utils::kLabelNameHeiTi));
      label->setFontSize(20);
    }
    const bool claimed = isAward(state, kTowerActivity, row->floor);
    if (auto* button =
            widget<engine::ControlButton>(state, root.get(), TowerCellLayout::button, kClass)) {
      // For a row of floor 10, reaching 9 leaves the button disabled and reaching 10 enables it,
      // until the reward is claimed.
      button->setEnabled(!claimed && floors >= row->floor);
      button->setTag(index);
      routeButton(state, *button);
    }
    // The words depend only on the claimed state, so an entry whose floor is not yet reached shows
    // the same words as one ready to claim.
    setLabelText(
        state, root.get(), TowerCellLayout::buttonWords,
        std::string(utils::wordText(state, claimed ? "endless_Possess" : "endless_Un_Possess")),
        kClass);
    if (engine::Node* area =
            widget<engine::Node>(state, root.get(), TowerCellLayout::reward, kClass))
      area->addChild(iconStrip(state, row->bouns));
  }

  // The claim button carries the row's index as its tag; the press hands it to the page.
  void onButton(State& state, engine::Node& sender) override {
    // A press before setCallFun() has stored a function does nothing.
    if (callback_.isFunction())
      state.invoke(callback_, {Value(sender.tag())});
  }

  ValueList setCallFun(State&, Args a) {
    // Replaces an earlier function; a value that is no function turns the press off.
    callback_ = runtime::arg(a, 0);
    return {};
  }

 private:
  // Returns a node not yet attached to a parent; build() adds it to the reward area. An empty
  // reward list gives an empty strip.
  static engine::NodePtr iconStrip(State& state, const std::string& bouns) {
    auto strip = engine::Node::create();
    strip->setContentSize(kStripSize);
    int n = 0;
    for (const utils::RewardEntry& e : utils::readRewardList(bouns, state.log())) {
      engine::NodePtr icon = utils::createIcon(state, e.kind, e.id, e.count, true);
      const double width = icon->contentSize().width;
      icon->setScale(kIconScale);
      icon->setAnchorPoint({0, 0.5});
      // The width is the unscaled one. An icon 80 wide is drawn 56 wide and stepped by 64, so
      // icons start at 5, 69 and 133 with gaps of 8. The even spacing relies on icons of equal
      // width.
      icon->setPosition(kIconLeft + n * kIconStep * width, kStripSize.height / 2);
      strip->addChild(icon);
      ++n;
    }
    return strip;
  }

  Value callback_;
};

}  // namespace

void endlessListViewModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<EndlessListView>(state, kClass, {{"setCallFun", &EndlessListView::setCallFun}});
}

}  // namespace arpg::script::module
