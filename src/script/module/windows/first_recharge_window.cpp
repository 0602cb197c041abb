// Load path script/module/mav_Activity_cityfirstCharge.
#include "script/module/windows/first_recharge_window.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/stand_alone_window.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/host_record.hpp"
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

// Runs a gift window in which one state number decides whether the recharge or the claim button
// shows. Building it reads the opening literal, binds the layout's widgets, takes the gift text
// from the first matching configuration row and fills the reward slots once. A later update
// replaces the state and the seal amount and runs the same display step again, leaving the slots
// alone. A press either opens the recharge screen or shows the gift, tells the host and closes the
// window.
constexpr const char* kClass = "cityfirstCharge";
// The layout and its tags.
struct FirstRechargeLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_first_city.ccbi";
  static constexpr int charge = 10;
  static constexpr int reward = 11;
  static constexpr int close = 100;
  static constexpr int seal = 2;
};

// Where the gift's slots sit in the window's root: the first row's top-left corner, the rows'
// spacing, the slots' scale and their step in icon widths.
constexpr engine::Vec2 kFirstRow{330, 400};
constexpr double kRowStep = 75;
constexpr int kRows = 2;
constexpr int kSlots = 3;
constexpr double kIconScale = 0.8;
constexpr double kIconStep = 0.9;

// These are the numbers that arrive in the literal's value field, so they must not be renumbered.
// They are compared as doubles, and a value such as 1.5 matches none of them.
enum class ChargeState { NoRecharge = 0, Claimable = 1, Claimed = 2 };

class FirstRechargeWindow : public StandAloneWindow {
 public:
  FirstRechargeWindow(State&, const Value& self)
      : StandAloneWindow(self, kClass,
                         {"closeFirstRechargeView", &host::UiHost::closeFirstRechargeView}) {}

  void build(State& s, Args a) {
    engine::NodePtr root = loadLayout(s, FirstRechargeLayout::file);
    if (!root)
      return;
    // If the literal does not read, the state stays unset, and initView then leaves both buttons
    // as the layout made them.
    if (runtime::TablePtr t = readLiteral(s, runtime::arg(a, 0))) {
      chargeMoney_ = numberField(t, "value");
      firstAcId_ = numberField(t, "id").value_or(0);
      seal_ = numberField(t, "seal").value_or(0);
    }
    chargeBtn_ = bindButton(s, root.get(), FirstRechargeLayout::charge);
    rewardBtn_ = bindButton(s, root.get(), FirstRechargeLayout::reward);
    bindClose(s, root.get(), FirstRechargeLayout::close);
    // The lookup answers a plain pointer, so the label is turned into a weak reference. The window
    // does not keep the label alive, and initView can tell when it is gone.
    if (auto* l = widget<engine::Label>(s, root.get(), FirstRechargeLayout::seal, kClass))
      seallabel_ = std::static_pointer_cast<engine::Label>(l->shared_from_this());
    // The row's text is copied into items_, which both the slots and the claim popup read. With no
    // row it stays empty, and the window still opens with empty slots.
    std::vector<const config::Festival3Row*> rows = getFestival3Data(s, 1, 0);
    if (!rows.empty())
      items_ = rows.front()->items;
    else
      s.log().write("cityfirstCharge: no festival_3_activities row of Type 1, period 0");
    addRewardSlots(s, *root);
    initView(s);
  }

  // The id is not read again, so the recharge button keeps opening the screen of the id given at
  // build time.
  ValueList afterUpdateView(State& s, Args a) {
    // A literal that does not read, or a field it lacks, keeps what the window had.
    if (runtime::TablePtr t = readLiteral(s, runtime::arg(a, 0))) {
      if (std::optional<double> value = numberField(t, "value"))
        chargeMoney_ = value;
      if (std::optional<double> seal = numberField(t, "seal"))
        seal_ = *seal;
    }
    initView(s);
    return {};
  }

  // Buttons are told apart by address, not by tag. On a claim, each host call is skipped if there
  // is no host, but the window closes either way. Closing comes last, after the calls that still
  // use the window's data.
  void onButton(State& s, engine::Node& sender) override {
    if (&sender == chargeBtn_.get()) {
      if (host::UiHost* ui = platform::uiBridge(s, "openChargeView"))
        ui->openChargeView(firstAcId_);
    } else if (&sender == rewardBtn_.get()) {
      if (host::UiHost* ui = platform::uiBridge(s, "showRwardTips"))
        ui->showRwardTips(items_);
      if (host::UiHost* ui = platform::uiBridge(s, "EnterChargeView"))
        ui->EnterChargeView();
      closeWindow(s);
    }
  }

 private:
  // A value that is not text is read as empty text. Callers must test the result for null before
  // taking fields from it.
  static runtime::TablePtr readLiteral(State& s, const Value& literal) {
    return utils::strTotabel(s.log(), literal.isText() ? literal.text() : std::string_view());
  }

  // Entry 3r + j of the gift goes to slot j of row r; an empty entry leaves its slot empty, so
  // the entries keep their places.
  void addRewardSlots(State& s, engine::Node& root) const {
    // The pieces are views into items_, which must stay unchanged while the slots are filled.
    std::vector<std::string_view> entries = utils::cutAt(items_, ';');
    for (int r = 0; r < kRows; ++r) {
      auto row = engine::Node::create();
      row->setPosition(kFirstRow.x, kFirstRow.y - kRowStep * r);
      for (int j = 1; j <= kSlots; ++j) {
        // Counted from one: row 1, slot 2 gives 3 * 1 + 2 = 5, read as entries[4]. The bounds test
        // comes before that access, and entries after the sixth have no slot.
        std::size_t entry = static_cast<std::size_t>(kSlots * r + j);
        std::vector<utils::RewardEntry> reward;
        if (entry <= entries.size())
          reward = utils::readRewardList(entries[entry - 1], s.log());
        if (reward.empty())
          continue;
        // A slot holds one icon, so only the first reward of an entry is drawn.
        const utils::RewardEntry& e = reward.front();
        engine::NodePtr icon = utils::createIcon(s, e.kind, e.id, e.count, true);
        icon->setScale(kIconScale);
        icon->setAnchorPoint({0, 1});
        // Icons 100 wide start at 0, 90 and 180 and are drawn 80 wide, which leaves gaps of 10.
        icon->setPosition(kIconStep * icon->contentSize().width * (j - 1), 0);
        row->addChild(icon);
      }
      root.addChild(row);
    }
  }

  // An unset or unlisted state matches no branch and leaves the buttons untouched, while the seal
  // text is still written. Either button may be missing from the layout, so the helper tests for
  // null.
  void initView(State& s) {
    engine::ControlButton* charge = chargeBtn_.get();
    engine::ControlButton* reward = rewardBtn_.get();
    auto show = [](engine::ControlButton* b, bool visible) {
      if (b)
        b->setVisible(visible);
    };
    if (chargeMoney_ == static_cast<double>(ChargeState::NoRecharge)) {
      show(charge, true);
      show(reward, false);
    } else if (chargeMoney_ == static_cast<double>(ChargeState::Claimable)) {
      show(charge, false);
      show(reward, true);
    } else if (chargeMoney_ == static_cast<double>(ChargeState::Claimed)) {
      show(charge, false);
      show(reward, true);
      if (reward)
        reward->setEnabled(false);
    }
    if (std::shared_ptr<engine::Label> l = seallabel_.lock()) {
      Value seal(seal_);
      l->setText(utils::formatText(utils::wordText(s, "yichongzhi"), Args(&seal, 1)));
    }
  }

  // Unset must differ from 0, because 0 is the real state in which the recharge button shows.
  std::optional<double> chargeMoney_;
  double firstAcId_ = 0;
  double seal_ = 0;
  std::string items_;
  HeldWidget<engine::ControlButton> chargeBtn_, rewardBtn_;
  std::weak_ptr<engine::Label> seallabel_;
};

}  // namespace

void cityfirstChargeModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<FirstRechargeWindow>(
      state, kClass, {{"afterUpdateView", &FirstRechargeWindow::afterUpdateView}});
}

// Uses the same script name and member function as the registration above; the two must stay in
// step.
void refreshFirstRecharge(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateView", &FirstRechargeWindow::afterUpdateView, args);
}

}  // namespace arpg::script::module
