/*
 * Presents a reward row and one button whose words and action follow a state number in the
 * activity record. build takes the items from the first matching table row and then calls
 * initView, which reads the state and sets the button. The script method afterUpdateView runs
 * initView again, so a changed record shows without adding the rewards a second time. onButton
 * does not read the record; it acts on the state that the last initView kept.
 */
#include "script/module/first_charge_page.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "script/module/activity_lookups.hpp"
#include "script/module/activity_model.hpp"
#include "script/module/page_window.hpp"
#include "script/module/reward_row.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;

namespace {

constexpr int kButtonTag = 201;
constexpr int kWordsTag = 202;
constexpr int kRewardTag = 2;

// These numbers are compared directly with the record's "value" field, so they must stay equal to
// what the record stores.
enum class ChargeState { NoRecharge = 0, Claimable = 1, Claimed = 2 };

class FirstChargePage : public PageWindow {
 public:
  explicit FirstChargePage(double activityId) : activityId_(activityId) {}

  void build(State& state) override {
    // Only the first row is used. The lookup walks keys from 1 and stops at a gap, so the row has
    // to be reachable without one.
    std::vector<const config::Festival3Row*> rows = getFestival3Data(state, 1, 0);
    if (!rows.empty())
      items_ = rows.front()->items;
    else
      state.log().write("firstCharge: no festival_3_activities row of Type 1, period 0");
    if (auto area = widget(kRewardTag))
      addRewardRow(state, *area, utils::readRewardList(items_, state.log()));
    if (auto button = widget<engine::ControlButton>(kButtonTag))
      bindButton(state, *button);
    initView(state);
  }

  void initView(State& state) {
    chargeMoney_ = numberField(activityRecord(state, activityId_), "value");
    const char* words = nullptr;
    bool enabled = true;
    if (chargeMoney_ == static_cast<double>(ChargeState::NoRecharge)) {
      words = "firscharge_recharge";
    } else if (chargeMoney_ == static_cast<double>(ChargeState::Claimable)) {
      words = "endless_Un_Possess";
    } else if (chargeMoney_ == static_cast<double>(ChargeState::Claimed)) {
      words = "endless_Possess";
      // Claimed is the only state that disables the button; with no recharge yet it stays enabled
      // because a press opens the charge view.
      enabled = false;
    } else {
      // A missing value equals none of the three states and ends here like an unknown number. The
      // button and words keep their look, and onButton does nothing for such a value.
      return;
    }
    if (auto button = widget<engine::ControlButton>(kButtonTag))
      button->setEnabled(enabled);
    if (auto label = widget<engine::Label>(kWordsTag))
      label->setText(std::string(utils::wordText(words)));
  }

  void onButton(State& state, int tag) override {
    if (tag != kButtonTag)
      return;
    if (chargeMoney_ == static_cast<double>(ChargeState::NoRecharge)) {
      if (host::UiHost* ui = platform::uiBridge(state, "openChargeView"))
        ui->openChargeView(activityId_);
    } else if (chargeMoney_ == static_cast<double>(ChargeState::Claimable)) {
      // Each bridge is fetched and checked separately, so one that is absent does not hold back
      // the other call. chargeMoney_ is not touched here; it changes only when initView reads the
      // record.
      if (host::UiHost* ui = platform::uiBridge(state, "showRwardTips"))
        ui->showRwardTips(items_);
      if (host::UiHost* ui = platform::uiBridge(state, "EnterChargeView"))
        ui->EnterChargeView();
    }
  }

 private:
  double activityId_;
  // Kept from build for the reward tips; stays empty when no table row was found.
  std::string items_;
  std::optional<double> chargeMoney_;
};

}  // namespace

void firstChargeModule(State& state) {
  PageClass cls;
  cls.name = "firstCharge";
  cls.layout = "ui_ccbi/mav_Activity_new_firstCharge.ccbi";
  cls.make = [](State&, Args a) -> std::shared_ptr<PageWindow> {
    return std::make_shared<FirstChargePage>(numberArg(runtime::arg(a, 0)));
  };
  cls.methods.push_back({"afterUpdateView", [](PageWindow& w, State& s, Args) {
                           static_cast<FirstChargePage&>(w).initView(s);
                         }});
  definePageClass(state, std::move(cls));
}

}  // namespace arpg::script::module
