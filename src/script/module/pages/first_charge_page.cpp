// Load path script/module/mav_Activity_firstCharge.
#include "script/module/pages/first_charge_page.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/reward_row.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Shows the gift and keeps one button in step with the activity record. build reads the gift's
// items, fills the reward area, routes the button to onButton and ends with initView. initView
// copies the record's value into chargeMoney_ and sets the button's words and enabled state from
// it. onButton decides from that same copy, so a press follows the value last read, and
// afterUpdateView must run before a changed record has any effect.
constexpr const char* kClass = "firstCharge";
// The layout and its tags.
struct FirstChargeLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_firstCharge.ccbi";
  static constexpr int button = 201;
  static constexpr int words = 202;
  static constexpr int reward = 2;
};

// These numbers are compared with the record's `value` itself, so they cannot be renumbered
// freely.
enum class ChargeState { NoRecharge = 0, Claimable = 1, Claimed = 2 };

class FirstChargePage : public Page {
 public:
  FirstChargePage(State&, const Value& self) : Page(self, kClass) {}

  void build(State& state, Args a) {
    // Set before initView runs, which looks up the record by this id.
    activityId_ = numberOf(runtime::arg(a, 0)).value_or(0);
    engine::NodePtr root = loadLayout(state, FirstChargeLayout::file);
    if (!root)
      return;
    root_ = root;
    // Only the first matching row is used. Without one, items_ stays empty and the rest of the
    // page is still built.
    std::vector<const config::Festival3Row*> rows = getFestival3Data(state, 1, 0);
    if (!rows.empty())
      items_ = rows.front()->items;
    else
      state.log().write("firstCharge: no festival_3_activities row of Type 1, period 0");
    if (engine::Node* area =
            widget<engine::Node>(state, root.get(), FirstChargeLayout::reward, kClass))
      addRewardRow(state, *area, utils::readRewardList(items_, state.log()));
    if (auto* button =
            widget<engine::ControlButton>(state, root.get(), FirstChargeLayout::button, kClass))
      routeButton(state, *button);
    initView(state);
  }

  ValueList afterUpdateView(State& state, Args) {
    initView(state);
    return {};
  }

  void initView(State& state) {
    engine::NodePtr root = root_.lock();
    if (!root)
      return;
    // A missing value leaves the optional empty. An empty optional equals no number, so it falls
    // through to the last branch below.
    chargeMoney_ = numberField(activityRecord(state, activityId_), "value");
    const char* words = nullptr;
    // Only the claimed state changes this: value 2 gives the words endless_Possess and a disabled
    // button, while 0 and 1 leave it enabled.
    bool enabled = true;
    if (chargeMoney_ == static_cast<double>(ChargeState::NoRecharge)) {
      words = "firscharge_recharge";
    } else if (chargeMoney_ == static_cast<double>(ChargeState::Claimable)) {
      words = "endless_Un_Possess";
    } else if (chargeMoney_ == static_cast<double>(ChargeState::Claimed)) {
      words = "endless_Possess";
      enabled = false;
    } else {
      // Returns before both widgets are touched, but chargeMoney_ already holds the new value, so
      // onButton finds no matching branch either.
      return;
    }
    if (auto* button =
            widget<engine::ControlButton>(state, root.get(), FirstChargeLayout::button, kClass))
      button->setEnabled(enabled);
    setLabelText(state, root.get(), FirstChargeLayout::words,
                 std::string(utils::wordText(state, words)), kClass);
  }

  // The claimed state has no branch here, so a press in that state does nothing, whatever the
  // button's enabled flag says.
  void onButton(State& state, engine::Node& sender) override {
    if (sender.tag() != FirstChargeLayout::button)
      return;
    if (chargeMoney_ == static_cast<double>(ChargeState::NoRecharge)) {
      if (host::UiHost* ui = platform::uiBridge(state, "openChargeView"))
        ui->openChargeView(activityId_);
    } else if (chargeMoney_ == static_cast<double>(ChargeState::Claimable)) {
      // The popup shows the items read in build; a refresh does not read them again.
      if (host::UiHost* ui = platform::uiBridge(state, "showRwardTips"))
        ui->showRwardTips(items_);
      if (host::UiHost* ui = platform::uiBridge(state, "EnterChargeView"))
        ui->EnterChargeView();
    }
  }

 private:
  // Does not keep the layout alive; initView returns early once the node is gone.
  std::weak_ptr<engine::Node> root_;
  double activityId_ = 0;
  std::string items_;
  std::optional<double> chargeMoney_;
};

}  // namespace

void firstChargeModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<FirstChargePage>(state, kClass,
                                     {{"afterUpdateView", &FirstChargePage::afterUpdateView}});
}

void refreshFirstCharge(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateView", &FirstChargePage::afterUpdateView, args);
}

}  // namespace arpg::script::module
