// Load path script/module/mav_Activity_weekCardView.
#include "script/module/pages/week_card_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "script/config/purchase_tables.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/overlay.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/host_record.hpp"
#include "script/utils/local_date.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Shows the week cards of an activity record in up to six slots and sends a purchase or a daily
// claim when a card's button is pressed. readEntries turns the record's list into entries_ by card
// id and rows_ in display order; build then fills the slots, and slots_[i] is paired with rows_[i]
// for both drawing and presses. redraw sets the button words and states from the entries, while
// pictures and reward icons are drawn once in build. A press changes no entry itself: a new state
// arrives through afterUpdateWeekView, which rereads the record.
constexpr const char* kClass = "weekCardView";
constexpr double kWeekCardActivity = 132;

// The layout and its tags: the close button stands on the layout beside the working root, whose
// children 1 to `slots` are the card slots, each with the widgets below.
struct WeekCardLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_week_card.ccbi";
  static constexpr int close = 105;
  static constexpr int slots = 6;
  static constexpr int picture = 10;
  static constexpr int button = 11;
  static constexpr int buttonWords = 12;
  static constexpr int firstReward = 13;
  static constexpr int secondReward = 14;
};
constexpr double kWordsFontSize = 20;

// The card picture's number by Type (rows) and worthy (columns), both from 1.
constexpr std::array<std::array<int, 3>, 3> kPictureNumbers{{{7, 8, 9}, {1, 2, 3}, {4, 5, 6}}};

// Both numbers are checked before they index the array, and an unknown pair gives no picture. Type
// 2 with worthy 3 reads row 1, column 2 of the array, picture 3; Type 1 with worthy 1 gives 7.
std::optional<int> pictureNumber(const config::WeekCardRow& row) {
  if (row.type < 1 || row.type > 3 || row.worthy < 1 || row.worthy > 3)
    return std::nullopt;
  return kPictureNumbers[row.type - 1][row.worthy - 1];
}

// One card of the record's list.
struct WeekEntry {
  bool bought = false;
  double lastClaim = 0;  // server time of the last daily claim; a card never claimed reads 0
};

struct Slot {
  HeldWidget<engine::ControlButton> button;
  HeldWidget<engine::Node> words;
};

class WeekCardView : public Overlay {
 public:
  WeekCardView(State&, const Value& self) : Overlay(self, kClass) {}

  void build(State& state, Args a) {
    if (std::optional<double> id = numberOf(runtime::arg(a, 0))) {
      activityId_ = *id;
    } else {
      state.log().write(std::string(kClass) + ": built with the activity id " +
                        runtime::toText(runtime::arg(a, 0)) + ", which is no number; 132 is used");
    }
    engine::NodePtr root = loadLayout(state, WeekCardLayout::file);
    if (!root)
      return;
    bindClose(state, root->parent(), WeekCardLayout::close);
    // Must come before the loop, which decides from the number of rows which slots are used.
    readEntries(state);
    for (int i = 1; i <= WeekCardLayout::slots; ++i) {
      engine::Node* slot = find<engine::Node>(state, root.get(), i);
      if (!slot)
        continue;
      // Slots beyond the rows are hidden: with four cards, slots 5 and 6 disappear.
      if (static_cast<std::size_t>(i) > rows_.size()) {
        slot->setVisible(false);
        continue;
      }
      slot->setVisible(true);
      const config::WeekCardRow& row = *rows_[i - 1];
      drawCard(state, *slot, row);
      Slot held;
      held.button = bindButton(state, slot, WeekCardLayout::button);
      held.words = find<engine::Node>(state, slot, WeekCardLayout::buttonWords);
      slots_.push_back(held);
    }
    // The loop leaves the button words and enabled states untouched; they are first set here.
    redraw(state);
  }

  ValueList afterUpdateWeekView(State& state, Args) {
    readEntries(state);
    redraw(state);
    return {};
  }

  // A press less than a second after the last accepted one only redraws, the close button's too.
  ValueList OnButton(State& state, Args a) {
    // Whole seconds are compared, not elapsed time: after a press accepted at 10.9, one at 10.95
    // just redraws, while one at 11.0 goes through. A press that is turned down does not move
    // lastPress_, so repeated tapping does not prolong the wait.
    const double clock = std::floor(platform::engineOf(state).now());
    if (lastPress_ && clock - *lastPress_ < 1) {
      redraw(state);
      return {};
    }
    lastPress_ = clock;
    return Overlay::OnButton(state, a);
  }

 private:
  void onButton(State& state, engine::Node& sender) override {
    // Bounded by both lists because a refresh rebuilds rows_ while slots_ stays as build made it.
    // A sender that is no card button matches nothing here.
    for (std::size_t i = 0; i < slots_.size() && i < rows_.size(); ++i) {
      if (&sender == slots_[i].button.get())
        pressCard(state, *rows_[i]);
    }
  }

  // The list of record 132 into the entries by card id, then the shown rows: the table's rows of
  // the stored ids in display order.
  void readEntries(State& state) {
    runtime::TablePtr record = activityRecord(state, activityId_);
    const Value list = record ? record->get("list") : Value();
    // A missing record, or a list that is not text, is read as empty text.
    const std::string text = list.isText() ? std::string(list.text()) : std::string();
    for (const runtime::TablePtr& card : utils::readHostRecordList(state.log(), text, ':')) {
      std::optional<double> id = numberField(card, "id");
      if (!id) {
        state.log().write(std::string(kClass) + ": a week card without an id is left out");
        continue;
      }
      // Entries are merged by id: a repeated id takes the later values, and a card absent from a
      // newer list keeps its last known state. Without a buy_flag the card counts as not bought.
      entries_[*id] = WeekEntry{numberField(card, "buy_flag").value_or(0) != 0,
                                numberField(card, "ltime").value_or(0)};
    }
    // Rebuilt from all entries on each read, so a refresh does not list a card twice.
    rows_.clear();
    const auto* table = config::weekCardTable().rows(state);
    for (const auto& [id, entry] : entries_) {
      const config::WeekCardRow* row = table ? table->find(id) : nullptr;
      // A card without a table row is logged and not shown, though its entry stays. If the table
      // itself is unavailable, that happens to each card.
      if (row) {
        rows_.push_back(row);
      } else {
        state.log().write(std::string(kClass) + ": no week_data row " + runtime::formatNumber(id));
      }
    }
    // The map yields ids in ascending order and the stable sort keeps that order for equal boxes.
    // Ids 1, 2, 3 with boxes 2, 1, 1 are shown as 2, 3, 1.
    std::stable_sort(
        rows_.begin(), rows_.end(),
        [](const config::WeekCardRow* x, const config::WeekCardRow* y) { return x->box < y->box; });
  }

  // Adds the reward icons without clearing old ones, so it runs once per slot, from build.
  void drawCard(State& state, engine::Node& slot, const config::WeekCardRow& row) const {
    if (auto* picture = find<engine::Sprite>(state, &slot, WeekCardLayout::picture)) {
      if (std::optional<int> n = pictureNumber(row)) {
        picture->setFile(platform::engineOf(state).surface(),
                         "activitynew/UI_activity_card_" + std::to_string(*n) + ".png");
      } else {
        state.log().write(std::string(kClass) + ": week card " + std::to_string(row.id) +
                          " has no picture for Type " + std::to_string(row.type) + " and worthy " +
                          std::to_string(row.worthy));
      }
    }
    // Both rewards share the row's single reward type; just the id and the amount differ.
    const std::array<std::pair<int, std::array<int, 2>>, 2> rewards{
        {{WeekCardLayout::firstReward, {row.rewardId, row.rewardNum}},
         {WeekCardLayout::secondReward, {row.rewardId1, row.rewardNum1}}}};
    for (const auto& [tag, reward] : rewards) {
      if (engine::Node* holder = find<engine::Node>(state, &slot, tag))
        holder->addChild(utils::createIcon(state, row.rewardType, reward[0], reward[1], true));
    }
  }

  void redraw(State& state) {
    // Without a usable time no claim counts as today's.
    std::optional<double> now;
    if (host::UiHost* ui = platform::uiBridge(state, "GetDaliyChargeTimes"))
      now = platform::wholeReadout(state, "GetDaliyChargeTimes", ui->GetDaliyChargeTimes());
    for (std::size_t i = 0; i < slots_.size() && i < rows_.size(); ++i) {
      const config::WeekCardRow& row = *rows_[i];
      const WeekEntry& entry = entries_[row.id];
      engine::Node* words = slots_[i].words.get();
      // Each redraw adds a new label, so the previous one has to go first or the texts would lie
      // over each other.
      if (words)
        words->removeAllChildren();
      engine::NodePtr label;
      if (!entry.bought) {
        engine::Director& d = platform::engineOf(state);
        auto rich =
            engine::RichLabel::create(d.measuringSurface(), std::string(utils::kLabelNameHeiTi),
                                      kWordsFontSize, 0, d.diagnostics());
        // The price wording depends on priceType: 0 takes the first text, any other value the
        // second.
        std::array<Value, 1> fill{Value(static_cast<double>(row.price))};
        rich->setText(
            utils::formatText(utils::wordText(state, row.priceType == 0 ? "week_card_buy_price_1"
                                                                        : "week_card_buy_price_2"),
                              fill));
        label = rich;
      } else {
        // The button is locked just when the last claim falls on the current day. A card never
        // claimed has time 0, which is not today, so it stays enabled.
        if (auto* button = slots_[i].button.get())
          button->setEnabled(!(now && utils::isTodayTime(state, *now, entry.lastClaim)));
        auto plain =
            engine::Label::create(platform::engineOf(state).measuringSurface(),
                                  std::string(utils::wordText(state, "endless_Un_Possess")),
                                  std::string(utils::kLabelNameHeiTi), kWordsFontSize);
        plain->setHAlign(engine::HAlign::Center);
        label = plain;
      }
      // Checked this late so that a slot without a words widget still gets its button state above.
      if (!words)
        continue;
      // Anchored at its middle and placed at half the holder's size: a holder of 120 by 40 puts
      // the label's centre at 60, 20.
      label->setAnchorPoint({0.5, 0.5});
      engine::Size s = words->contentSize();
      label->setPosition(s.width / 2, s.height / 2);
      words->addChild(label);
    }
  }

  // Takes one of two paths by the entry: an unbought card is purchased, a bought one is claimed
  // for the day. Without the bridge neither can be sent and the press has no effect.
  void pressCard(State& state, const config::WeekCardRow& row) {
    host::UiHost* ui = platform::uiBridge(state, "weekCardView.OnButton");
    if (!ui)
      return;
    const WeekEntry& entry = entries_[row.id];
    const double id = row.id;
    if (!entry.bought) {
      // The balance decides whatever the price is paid in.
      std::optional<double> balance = platform::wholeReadout(state, "GetDimond", ui->GetDimond());
      // A balance equal to the price is enough. An unreadable balance is treated like one that is
      // too low and brings up the tip.
      if (balance && *balance >= row.price) {
        ui->openChargeView(kWeekCardActivity);
        ui->buyWeekById(id);
      } else {
        ui->ShowTip(utils::wordText(state, "discount_shop_prompt"));
      }
      return;
    }
    // The time is read again because the button's enabled state dates from the last redraw. If no
    // time can be read, the claim is still sent.
    std::optional<double> now =
        platform::wholeReadout(state, "GetDaliyChargeTimes", ui->GetDaliyChargeTimes());
    if (now && utils::isTodayTime(state, *now, entry.lastClaim))
      return;
    // The two rewards become type:id:amount groups joined by a semicolon: type 6 with id 101 twice
    // and id 102 five times gives "6:101:2;6:102:5".
    std::array<Value, 6> fill{
        Value(static_cast<double>(row.rewardType)), Value(static_cast<double>(row.rewardId)),
        Value(static_cast<double>(row.rewardNum)),  Value(static_cast<double>(row.rewardType)),
        Value(static_cast<double>(row.rewardId1)),  Value(static_cast<double>(row.rewardNum1))};
    ui->showRwardTips(utils::formatText("%d:%d:%d;%d:%d:%d", fill));
    ui->ReqBuyGift(kWeekCardActivity, kWeekCardActivity, id);
  }

  // Selects the record that readEntries reads; it keeps this default when build gets no number.
  double activityId_ = kWeekCardActivity;
  std::map<double, WeekEntry> entries_;
  // Points at rows owned by the config table, not at copies; replaced on each readEntries.
  std::vector<const config::WeekCardRow*> rows_;
  std::vector<Slot> slots_;          // the slots built at open, in display order
  std::optional<double> lastPress_;  // device clock, whole seconds, of the last accepted press
};

}  // namespace

// The refresh is registered under a script name here, while refreshWeekCardView below reaches the
// same method from C++. The name is written in both places and must stay the same.
void weekCardViewModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<WeekCardView>(state, kClass,
                                  {{"afterUpdateWeekView", &WeekCardView::afterUpdateWeekView}});
}

void refreshWeekCardView(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateWeekView", &WeekCardView::afterUpdateWeekView, args);
}

}  // namespace arpg::script::module
