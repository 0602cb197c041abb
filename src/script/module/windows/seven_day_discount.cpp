// Load path script/module/mav_Activity_discount.
#include "script/module/windows/seven_day_discount.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "engine/control_button.hpp"
#include "engine/rich_text.hpp"
#include "runtime/format.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/icon_strip.hpp"
#include "script/module/framework/overlay.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Shows one day's pack with its prices and offers either a buy or a recharge button, depending on
// the diamond balance. Building saves the day, prices and reward text, fills the layout, and
// finally calls the button update by its script name, so the first display and later updates
// follow one path. The press handler then works from those saved values. Touches are judged
// separately, against a fixed panel size.
constexpr const char* kClass = "activityDiscount";
constexpr double kSevenDayActivity = 134;

struct DiscountLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_discount.ccbi";
  static constexpr int pack = 1;
  static constexpr int price = 10;
  static constexpr int prompt = 11;
  static constexpr int buy = 20;
  static constexpr int recharge = 21;
  static constexpr int panel = 100;
  // The panel's size as the popup tells a touch inside it from one outside.
  static constexpr engine::Size panelSize{506, 311};
};
constexpr double kPriceFontSize = 22;
constexpr double kPromptFontSize = 18;
constexpr IconStrip kIcons{0.9, 1, 0};

// A text in the script global takes precedence over the built-in font name. It is looked up again
// for each line placed.
std::string screenFont(State& s) {
  Value f = s.global("Label_Name_HeiTi");
  return f.isText() ? std::string(f.text()) : std::string(utils::kLabelNameHeiTi);
}

// The arguments are only viewed, not copied, and the list lives until the caller's expression
// ends. The finished text is returned as a string of its own, so it does not depend on them.
std::string fill(State& s, std::string_view word, std::initializer_list<Value> args) {
  return utils::formatText(utils::wordText(s, word), Args(args.begin(), args.size()));
}

class DiscountPopup : public Overlay {
 public:
  DiscountPopup(State&, const Value& self) : Overlay(self, kClass) {}

  void build(State& s, Args a) {
    day_ = numberOf(runtime::arg(a, 0)).value_or(0);
    const runtime::TablePtr& row = runtime::arg(a, 1).table();
    engine::NodePtr root = loadLayout(s, DiscountLayout::file);
    if (!root)
      return;
    if (!row) {
      s.log().write(std::string(kClass) + ": built without a seven_day_table row");
      return;
    }
    price_ = numberField(row, "price").value_or(0);
    sale_ = numberField(row, "sale").value_or(0);
    Value commodity = row->get("commodity");
    // The text is copied because the press handler needs it long after the table value here has
    // gone out of scope.
    commodity_ = commodity.isText() ? std::string(commodity.text()) : std::string();
    buy_ = bindButton(s, root.get(), DiscountLayout::buy);
    recharge_ = bindButton(s, root.get(), DiscountLayout::recharge);
    panel_ = find<engine::Node>(s, root.get(), DiscountLayout::panel);

    // Both lines are made of the table's numbers only.
    placeLine(s, *root, DiscountLayout::price, kPriceFontSize,
              fill(s, "seven_discount_price", {Value(price_), Value(sale_)}));
    if (engine::Node* pack = find<engine::Node>(s, root.get(), DiscountLayout::pack))
      addIconStrip(s, commodity_, *pack, kIcons);
    // The discount is rounded down to whole tenths: 45 against a list price of 60 gives 7.5, shown
    // as 7. The test for a positive price avoids a division by zero; without one the prompt is
    // still placed, with 0.
    double tenths = 0;
    if (price_ > 0) {
      tenths = std::floor(sale_ / price_ * 10);
    } else {
      s.log().write(std::string(kClass) + ": the pack of the day has no list price");
    }
    placeLine(s, *root, DiscountLayout::prompt, kPromptFontSize,
              fill(s, "seven_discount_prompt", {Value(tenths)}));

    // Runs last because the update needs the bound buttons and the sale price. Without an activity
    // model the pack counts as not bought.
    runtime::TablePtr model = activityModel(s, kClass);
    platform::callMethod(s, self(), "updateDiscountBtn",
                         {model ? model->get("sDayDiscount") : Value(0)});
  }

  // Only exactly 1 means bought; a missing flag or another number does not.
  ValueList updateDiscountBtn(State& s, Args a) {
    const bool bought = numberOf(runtime::arg(a, 0)) == 1.0;
    // A balance without a usable answer is none.
    if (host::UiHost* ui = platform::uiBridge(s, "GetDimond"))
      balance_ = platform::wholeReadout(s, "GetDimond", ui->GetDimond()).value_or(0);
    engine::ControlButton* buy = buy_.get();
    engine::ControlButton* recharge = recharge_.get();
    // A bought pack keeps its buy button in view but disabled, and the balance no longer matters.
    if (bought) {
      setButton(recharge, false, true);
      // At a price of 100, a balance of 100 shows the recharge button and 101 shows the buy
      // button.
      setButton(buy, true, false);
    } else if (balance_ <= sale_) {
      // Equal is not enough: the pack is sold only to a balance above its price.
      setButton(recharge, true, true);
      // The hidden button is left enabled, so only its visibility keeps it out of use.
      setButton(buy, false, true);
    } else {
      setButton(recharge, false, true);
      setButton(buy, true, true);
    }
    return {};
  }

  void onButton(State& s, engine::Node& sender) override {
    host::UiHost* ui = nullptr;
    // The host is fetched only once the sender matches. If it is missing, the press falls through
    // to the recharge test, which the buy button does not match, and nothing happens.
    if (&sender == buy_.get() && (ui = platform::uiBridge(s, "ReqDiscountReward"))) {
      // The popup stays open until the answer.
      ui->showRwardTips(commodity_);
      ui->ReqDiscountReward(day_);
    } else if (&sender == recharge_.get() && (ui = platform::uiBridge(s, "openChargeView"))) {
      ui->openChargeView(kSevenDayActivity);
    }
  }

  // Every touch is the popup's while it is open; one that begins outside the panel closes it.
  ValueList onTouchBegan(State&, Args a) {
    std::optional<engine::Vec2> p = touchPoint(runtime::arg(a, 0));
    engine::Node* panel = panel_.get();
    // A touch without a readable point, or without a panel, is still swallowed but closes nothing.
    if (p && panel) {
      engine::Vec2 local = panel->convertToNodeSpace(*p);
      // The point is now measured from the panel's own corner and the edges count as inside: (506,
      // 311) keeps the popup open, (507, 100) closes it.
      const bool inside = local.x >= 0 && local.x <= DiscountLayout::panelSize.width &&
                          local.y >= 0 && local.y <= DiscountLayout::panelSize.height;
      if (!inside)
        close();
    }
    return ValueList(Value(true));
  }

 private:
  // Tolerates a button that the layout lacks, so the update needs no checks of its own.
  static void setButton(engine::ControlButton* button, bool shown, bool enabled) {
    if (!button)
      return;
    button->setVisible(shown);
    button->setEnabled(enabled);
  }

  // Uses a layout node as a placeholder: the node is hidden, and a rich text line takes over its
  // anchor and position. The line is added to the root, so the copied position fits a placeholder
  // that sits directly in the root. If the placeholder is missing, no line is drawn.
  static void placeLine(State& s, engine::Node& root, int tag, double fontSize, std::string text) {
    auto* place = widget<engine::Node>(s, &root, tag, kClass);
    if (!place)
      return;
    place->setVisible(false);
    engine::Director& d = platform::engineOf(s);
    auto line = engine::RichLabel::create(d.measuringSurface(), screenFont(s), fontSize, 0,
                                          d.diagnostics());
    line->setText(std::move(text));
    line->setAnchorPoint(place->anchorPoint());
    line->setPosition(place->position());
    root.addChild(line);
  }

  double day_ = 0;
  double price_ = 0;
  // Serves both as the price in the text and as the limit that the balance must exceed.
  double sale_ = 0;
  double balance_ = 0;
  std::string commodity_;
  HeldWidget<engine::ControlButton> buy_, recharge_;
  HeldWidget<engine::Node> panel_;
};

}  // namespace

void discountModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<DiscountPopup>(state, kClass,
                                   {{"updateDiscountBtn", &DiscountPopup::updateDiscountBtn},
                                    {"onTouchBegan", &DiscountPopup::onTouchBegan}});
}

}  // namespace arpg::script::module
