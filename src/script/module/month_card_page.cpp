/*
 * Draws two cards on a hub page and answers their buttons. The build loads the layout, hides what
 * these cards don't use, keeps each card's widgets and ends in draw, which afterUpdateMonthView
 * runs again on refresh. draw stores the server time and both end times in the page, and OnButton
 * decides from those stored values whether a press claims or recharges, so a press follows the
 * last drawing and not a fresh reading. The slot table, the widgets and the end times share one
 * index per card.
 */
#include "script/module/month_card_page.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/format.hpp"
#include "script/module/activity_model.hpp"
#include "script/module/held_widget.hpp"
#include "script/module/page_class.hpp"
#include "script/module/page_widgets.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/local_date.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr const char* kClass = "monthCard";
constexpr const char* kLayout = "ui_ccbi/mav_activity_new_month_card.ccbi";
// Used as the activity id when the constructor gets none, and by draw as the key of the stored
// record whatever id the page was built with.
constexpr double kMonthCardActivity = 129;

// The layout's go button and its label, and the claimed mark, belong to the other pages that
// share the layout.
constexpr int kGoButtonTag = 10;
constexpr int kGoWordsTag = 12;
constexpr int kClaimedTag = 11;
constexpr int kUnusedPictureTags[] = {111, 112, 22, 21};

// Where each card stands in the layout and what of the record it follows.
struct CardSlot {
  // Sent as the third argument of ReqActivityReward; it counts from 1, while the loops over the
  // cards count from 0.
  double number;  // the card's number in the claim request
  int buttonTag;
  int wordsTag;
  int daysTag;
  const char* endField;
  const char* receivedField;
};

// The position here is also the index into widgets_ and ends_, so the three must keep the same
// order. The tags don't follow the card number: card 1 has button 102, card 2 has button 101.
constexpr std::array<CardSlot, 2> kCards{{
    {1, 102, 122, 14, "duetime1", "isReceive1"},
    {2, 101, 121, 13, "duetime2", "isReceive2"},
}};

class MonthCardPage : public platform::NodeController {
 public:
  MonthCardPage(State&, const Value& self) : self_(self) {}

  void build(State& state, Args a) {
    // An argument that is no number is only logged; the build goes on with the default that
    // activityId_ already holds.
    if (std::optional<double> id = numberOf(runtime::arg(a, 0))) {
      activityId_ = *id;
    } else {
      state.log().write(std::string(kClass) + ": built with the activity id " +
                        runtime::toText(runtime::arg(a, 0)) + ", which is no number; 129 is used");
    }
    engine::NodePtr root = loadPageLayout(state, self_, kClass, kLayout, false);
    if (!root)
      return;
    for (int tag : {kGoButtonTag, kGoWordsTag, kClaimedTag})
      hide(state, root.get(), tag);
    for (int tag : kUnusedPictureTags)
      hide(state, root.get(), tag);
    for (std::size_t i = 0; i < kCards.size(); ++i) {
      const CardSlot& slot = kCards[i];
      Widgets& w = widgets_[i];
      w.button = widget<engine::ControlButton>(state, root.get(), slot.buttonTag, kClass);
      w.words = widget<engine::Label>(state, root.get(), slot.wordsTag, kClass);
      w.days = widget<engine::Label>(state, root.get(), slot.daysTag, kClass);
      // The days label starts hidden, so a card that isn't running shows no count; draw makes it
      // visible once there is a number to put in it.
      if (auto* days = w.days.get())
        days->setVisible(false);
      if (auto* words = w.words.get())
        words->setVisible(true);
      if (auto* button = w.button.get()) {
        button->setVisible(true);
        // Has the window call its OnButton for this button. It is done once, in the build, because
        // draw runs again at every refresh.
        platform::callMethod(state, self_, "registerControlEvent",
                             {platform::nodeValue(state, button->shared_from_this())});
      }
    }
    draw(state);
  }

  ValueList afterUpdateMonthView(State& state, Args) {
    draw(state);
    return {};
  }

  ValueList OnButton(State& state, Args a) {
    engine::Node* sender = platform::nodeOf(runtime::arg(a, 0));
    for (std::size_t i = 0; i < kCards.size(); ++i) {
      // The null test comes first because a card whose button is missing also yields null, and a
      // sender that is no node would otherwise match it.
      if (!sender || sender != widgets_[i].button.get())
        continue;
      std::optional<double> days = now_ ? utils::getlastDay(state, *now_, ends_[i]) : std::nullopt;
      // The drawing shows a card on its last day as claimable, yet a press on that day opens
      // the recharge screen; the host relies on both as they stand.
      if (days && *days > 0) {
        if (host::UiHost* ui = platform::uiBridge(state, "ReqActivityReward"))
          ui->ReqActivityReward(activityId_, activityId_, kCards[i].number);
      } else if (host::UiHost* ui = platform::uiBridge(state, "openChargeView")) {
        ui->openChargeView(activityId_);
      }
    }
    return {};
  }

 private:
  struct Widgets {
    HeldWidget<engine::ControlButton> button;
    HeldWidget<engine::Label> words;
    HeldWidget<engine::Label> days;
  };

  static void hide(State& state, engine::Node* root, int tag) {
    if (engine::Node* n = widget<engine::Node>(state, root, tag, kClass))
      n->setVisible(false);
  }

  void draw(State& state) {
    // A reading that is no usable number empties now_, and both cards are then drawn as not
    // running. Without a host the earlier value stays.
    if (host::UiHost* ui = platform::uiBridge(state, "GetDaliyChargeTimes"))
      now_ = platform::wholeReadout(state, "GetDaliyChargeTimes", ui->GetDaliyChargeTimes());
    runtime::TablePtr record = activityRecord(state, kMonthCardActivity);
    for (std::size_t i = 0; i < kCards.size(); ++i) {
      const CardSlot& slot = kCards[i];
      // A card without an end time has never been bought.
      ends_[i] = numberField(record, slot.endField).value_or(0);
      const bool received = numberField(record, slot.receivedField).value_or(0) != 0;
      std::optional<double> days = now_ ? utils::getlastDay(state, *now_, ends_[i]) : std::nullopt;
      Widgets& w = widgets_[i];
      // Zero counts as running here: with 0 days left the label shows 0 and the button follows the
      // received flag, while a negative count leads to the recharge words.
      if (days && *days >= 0) {
        if (auto* label = w.days.get()) {
          std::array<Value, 1> fill{Value(*days)};
          label->setText(
              utils::formatText(utils::wordText(state, "monthCard_last_day_count"), fill));
          label->setVisible(true);
        }
        // A reward already received disables the button, which stops a second claim until a later
        // drawing finds the flag at 0.
        if (auto* button = w.button.get())
          button->setEnabled(!received);
        if (auto* words = w.words.get())
          words->setText(std::string(utils::wordText(state, "endless_Un_Possess")));
      } else if (auto* words = w.words.get()) {
        words->setText(std::string(utils::wordText(state, "monthCard_recharge")));
      }
    }
  }

  Value self_;
  double activityId_ = kMonthCardActivity;
  std::array<Widgets, kCards.size()> widgets_{};
  // The server time and the cards' end times as read at the last build or refresh; without a
  // usable time no card counts its days.
  std::optional<double> now_ = 0;
  std::array<double, kCards.size()> ends_{};
};

}  // namespace

// ccbNode is loaded before the class is defined, since the window class builds on it. The two
// names listed are the ones by which the window's methods are called.
void monthCardModule(State& state) {
  state.require("script/module/ccbNode");
  makePageClass<MonthCardPage>(state, kClass,
                               {{"OnButton", &MonthCardPage::OnButton},
                                {"afterUpdateMonthView", &MonthCardPage::afterUpdateMonthView}});
}

}  // namespace arpg::script::module
