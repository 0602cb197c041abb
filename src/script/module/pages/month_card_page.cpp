// Load path script/module/mav_Activity_monthCard.
#include "script/module/pages/month_card_page.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/format.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/module/pages/month_card_layout.hpp"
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
// Serves as the fallback activity id and as the key of the record that draw reads, whatever id the
// page was built with.
constexpr double kMonthCardActivity = 129;

// What of the record each card of the layout follows, in the layout's order of cards.
struct CardSlot {
  double number;  // the card's number in the claim request
  const char* endField;
  const char* receivedField;
};

// Paired by index with MonthCardLayout::cards: entry 0 drives button 102, words 122 and days label
// 14, entry 1 drives 101, 121 and 13. Reordering one list without the other would show one card's
// time on the other card and claim the wrong number.
constexpr std::array<CardSlot, MonthCardLayout::cards.size()> kCards{{
    {1, "duetime1", "isReceive1"},
    {2, "duetime2", "isReceive2"},
}};

// Shows two cards from a stored activity record and the server time. build finds the widgets and
// calls draw; draw saves the time and end times in now_ and ends_, and onButton decides from those
// saved values, so a press is judged by the last drawing and not by a fresh reading. A refresh
// simply runs draw again.
class MonthCardPage : public Page {
 public:
  MonthCardPage(State&, const Value& self) : Page(self, kClass) {}

  void build(State& state, Args a) {
    if (std::optional<double> id = numberOf(runtime::arg(a, 0))) {
      activityId_ = *id;
    } else {
      state.log().write(std::string(kClass) + ": built with the activity id " +
                        runtime::toText(runtime::arg(a, 0)) + ", which is no number; 129 is used");
    }
    engine::NodePtr root = loadLayout(state, MonthCardLayout::file);
    if (!root)
      return;
    // The layout is shared with other pages, so the widgets that belong to them are switched off
    // here.
    for (int tag : {MonthCardLayout::goButton, MonthCardLayout::goWords, MonthCardLayout::claimed})
      hide(state, root.get(), tag);
    for (int tag : MonthCardLayout::unusedPictures)
      hide(state, root.get(), tag);
    for (std::size_t i = 0; i < kCards.size(); ++i) {
      const MonthCardLayout::Card& card = MonthCardLayout::cards[i];
      Widgets& w = widgets_[i];
      w.button = find<engine::ControlButton>(state, root.get(), card.button);
      w.words = find<engine::Label>(state, root.get(), card.words);
      w.days = find<engine::Label>(state, root.get(), card.days);
      // Hidden until draw finds that the card is running and has a number to put in it.
      if (auto* days = w.days.get())
        days->setVisible(false);
      if (auto* words = w.words.get())
        words->setVisible(true);
      if (auto* button = w.button.get()) {
        button->setVisible(true);
        routeButton(state, *button);
      }
    }
    draw(state);
  }

  ValueList afterUpdateMonthView(State& state, Args) {
    draw(state);
    return {};
  }

  void onButton(State& state, engine::Node& sender) override {
    for (std::size_t i = 0; i < kCards.size(); ++i) {
      // A card whose button was not found holds null, which no sender's address equals.
      if (&sender != widgets_[i].button.get())
        continue;
      // Uses the same calculation as draw, on the values draw saved. Without a time there are no
      // days, and the press goes to the recharge screen.
      std::optional<double> days = now_ ? utils::getlastDay(state, *now_, ends_[i]) : std::nullopt;
      // The drawing shows a card on its last day as claimable, yet a press on that day opens
      // the recharge screen; the host relies on both as they stand.
      if (days && *days > 0) {
        // The activity id is passed twice, and the card's own number, 1 or 2, tells the cards
        // apart.
        if (host::UiHost* ui = platform::uiBridge(state, "ReqActivityReward"))
          ui->ReqActivityReward(activityId_, activityId_, kCards[i].number);
      } else if (host::UiHost* ui = platform::uiBridge(state, "openChargeView")) {
        ui->openChargeView(activityId_);
      }
    }
  }

 private:
  // Any of the three may be null when the layout lacks the tag, so each use checks first.
  struct Widgets {
    HeldWidget<engine::ControlButton> button;
    HeldWidget<engine::Label> words;
    HeldWidget<engine::Label> days;
  };

  void hide(State& state, engine::Node* root, int tag) const {
    if (engine::Node* n = find<engine::Node>(state, root, tag))
      n->setVisible(false);
  }

  void draw(State& state) {
    // A reading that is not usable empties now_, and both cards then take the recharge branch
    // below. Without the bridge the earlier value stays.
    if (host::UiHost* ui = platform::uiBridge(state, "GetDaliyChargeTimes"))
      now_ = platform::wholeReadout(state, "GetDaliyChargeTimes", ui->GetDaliyChargeTimes());
    runtime::TablePtr record = activityRecord(state, kMonthCardActivity);
    for (std::size_t i = 0; i < kCards.size(); ++i) {
      const CardSlot& slot = kCards[i];
      // A card without an end time has never been bought.
      ends_[i] = numberField(record, slot.endField).value_or(0);
      // Any number other than 0 counts as received; a missing field counts as not received.
      const bool received = numberField(record, slot.receivedField).value_or(0) != 0;
      std::optional<double> days = now_ ? utils::getlastDay(state, *now_, ends_[i]) : std::nullopt;
      Widgets& w = widgets_[i];
      // 0 days left still counts as running here: the label shows 0 and the button stays usable
      // unless the reward was received.
      if (days && *days >= 0) {
        if (auto* label = w.days.get()) {
          std::array<Value, 1> fill{Value(*days)};
          label->setText(
              utils::formatText(utils::wordText(state, "monthCard_last_day_count"), fill));
          label->setVisible(true);
        }
        if (auto* button = w.button.get())
          button->setEnabled(!received);
        if (auto* words = w.words.get())
          words->setText(std::string(utils::wordText(state, "endless_Un_Possess")));
      } else if (auto* words = w.words.get()) {
        words->setText(std::string(utils::wordText(state, "monthCard_recharge")));
      }
    }
  }

  double activityId_ = kMonthCardActivity;
  // Indexed like kCards, as is ends_; build fills it once and draw only reads the pointers.
  std::array<Widgets, kCards.size()> widgets_{};
  // The server time and the cards' end times as read at the last build or refresh; without a
  // usable time no card counts its days.
  std::optional<double> now_ = 0;
  // Kept as members because onButton needs the end times after draw has returned.
  std::array<double, kCards.size()> ends_{};
};

}  // namespace

void monthCardModule(State& state) {
  // Loaded before the class is defined. onButton is a virtual override and is not listed in the
  // method table below.
  state.require("script/module/ccbNode");
  defineWindowClass<MonthCardPage>(
      state, kClass, {{"afterUpdateMonthView", &MonthCardPage::afterUpdateMonthView}});
}

void refreshMonthCard(State& state, const Value& window, Args args) {
  // The name and the method are the pair registered in monthCardModule; rename them together.
  refreshWindow(state, window, "afterUpdateMonthView", &MonthCardPage::afterUpdateMonthView, args);
}

}  // namespace arpg::script::module
