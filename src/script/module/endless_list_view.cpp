/*
 * Fills one cell of a tower list with a floor label, a strip of reward icons and a button that
 * reflects progress and claim state. The factory in the module function turns script arguments
 * into a table row, a floor count and a list index, and makes no cell when the row is not found.
 * build combines that data with the stored award flags, and a press then travels through onButton
 * to the function given by setCallFun. The cell changes no award itself; acting on the index is
 * left to that callback.
 */
#include "script/module/endless_list_view.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/format.hpp"
#include "script/config/tower_tables.hpp"
#include "script/module/activity_lookups.hpp"
#include "script/module/page_window.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;

namespace {

constexpr int kLabelTag = 1;
constexpr int kRewardTag = 2;
constexpr int kButtonTag = 13;
constexpr int kButtonWordsTag = 14;
constexpr engine::Size kStripSize{216, 76};
constexpr double kIconScale = 0.7;
constexpr double kIconStep = 0.8;
constexpr double kIconLeft = 5;
constexpr double kTowerActivity = 3;

class EndlessListView : public PageWindow {
 public:
  // A negative count becomes 0, and so does NaN, because std::max keeps its first argument when
  // the comparison fails.
  EndlessListView(config::EndlessTowerRow row, double floors, int index)
      : row_(std::move(row)), floors_(std::max(0.0, floors)), index_(index) {}

  void build(State& state) override {
    std::string font(utils::kLabelNameHeiTi);
    if (auto label = widget<engine::Label>(kLabelTag)) {
      std::array<Value, 2> fill{Value(static_cast<double>(row_.floor)), Value(floors_)};
      label->setText(utils::formatText(utils::wordText("endless_List_Label"), fill));
      label->setFontFile(font);
      label->setFontSize(20);
    }
    // The floor number doubles as the flag position: floor 3 reads the third flag, so "1:0:1"
    // counts as claimed.
    bool claimed = isAward(state, kTowerActivity, row_.floor);
    if (auto button = widget<engine::ControlButton>(kButtonTag)) {
      // For a row with floor 10, a count of 9 leaves the button disabled and 10 enables it, unless
      // the reward is already claimed.
      button->setEnabled(!claimed && floors_ >= row_.floor);
      // The index replaces the layout tag so that a press can tell which cell it came from. The
      // button must be looked up before this, since kButtonTag no longer matches it afterwards
      // unless the index has the same value.
      button->setTag(index_);
      bindButton(state, *button);
    }
    if (auto words = widget<engine::Label>(kButtonWordsTag))
      words->setText(
          std::string(utils::wordText(claimed ? "endless_Possess" : "endless_Un_Possess")));
    if (auto area = widget(kRewardTag))
      area->addChild(iconStrip(state));
  }

  void onButton(State& state, int tag) override {
    if (callback_.isFunction())
      state.invoke(callback_, {Value(static_cast<double>(tag))});
  }

  void setCallFun(const Value& callback) { callback_ = callback; }

 private:
  engine::NodePtr iconStrip(State& state) const {
    auto strip = engine::Node::create();
    strip->setContentSize(kStripSize);
    int n = 0;
    for (const utils::RewardEntry& e : utils::readRewardList(row_.bouns, state.log())) {
      engine::NodePtr icon = utils::createIcon(state, e.kind, e.id, e.count, true);
      double width = icon->contentSize().width;
      icon->setScale(kIconScale);
      icon->setAnchorPoint({0, 0.5});
      // The anchor at 0 makes x the left edge. Icons 100 wide start at 5, 85 and so on, each drawn
      // 70 wide, which leaves a gap of 10.
      icon->setPosition(kIconLeft + n * kIconStep * width, kStripSize.height / 2);
      strip->addChild(icon);
      ++n;
    }
    return strip;
  }

  // A copy of the table row, so the cell does not depend on the table's rows staying in place.
  config::EndlessTowerRow row_;
  double floors_;
  int index_;
  Value callback_;
};

}  // namespace

void endlessListViewModule(State& state) {
  PageClass cls;
  cls.name = "endlessListView";
  cls.layout = "ui_ccbi/mav_Activity_new_towerCell.ccbi";
  cls.make = [](State& s, Args a) -> std::shared_ptr<PageWindow> {
    double id = numberArg(runtime::arg(a, 0), -1);
    const auto* rows = config::endlessTowerRows(s);
    const config::EndlessTowerRow* row = rows ? rows->find(id) : nullptr;
    if (!row) {
      // Logs the argument as the script passed it, because id may already be the fallback of -1.
      s.log().write("endlessListView: no festival_endlessTower row " +
                    runtime::toText(runtime::arg(a, 0)));
      return nullptr;
    }
    return std::make_shared<EndlessListView>(*row, numberArg(runtime::arg(a, 1)),
                                             static_cast<int>(numberArg(runtime::arg(a, 2))));
  };
  // The cast is unchecked and relies on w having been made by cls.make above.
  cls.methods.push_back({"setCallFun", [](PageWindow& w, State&, Args a) {
                           static_cast<EndlessListView&>(w).setCallFun(runtime::arg(a, 0));
                         }});
  definePageClass(state, std::move(cls));
}

}  // namespace arpg::script::module
