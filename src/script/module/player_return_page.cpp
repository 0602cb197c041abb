/*
 * Shows a reward row and lets the player claim it when the amount passed in is above zero. The
 * module registers the page class, whose maker turns the two arguments into an amount and a list
 * of count texts. Building takes the reward kinds and ids from the festival table, puts the passed
 * counts over the table's own, and draws the row; a press then shows those same entries as a tip
 * and asks the server for the reward.
 */
#include "script/module/player_return_page.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/format.hpp"
#include "script/module/activity_lookups.hpp"
#include "script/module/page_window.hpp"
#include "script/module/reward_row.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/split.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;

namespace {

constexpr int kButtonTag = 201;
constexpr int kWordsTag = 202;
constexpr int kRewardTag = 2;
constexpr double kReturnActivity = 15;

// The count list of the record: one number stands for a list of one piece.
std::vector<std::string> countPieces(const Value& count) {
  // The text 3:5 gives two pieces and the number 5 gives the single piece 5; a value of another
  // type gives an empty list, so every count then reads as 0.
  std::string text = count.isText()     ? std::string(count.text())
                     : count.isNumber() ? runtime::formatNumber(count.number())
                                        : std::string();
  std::vector<std::string> pieces;
  if (text.empty())
    return pieces;
  for (std::string_view p : utils::splitString(text, ":"))
    pieces.emplace_back(p);
  return pieces;
}

class PlayerReturnPage : public PageWindow {
 public:
  PlayerReturnPage(double value, std::vector<std::string> counts)
      : chargeMoney_(value), awardCountTab_(std::move(counts)) {}

  void build(State& state) override {
    std::vector<const config::Festival3Row*> rows = getFestival3Data(state, 3, 0);
    if (!rows.empty()) {
      entries_ = utils::readRewardList(rows.front()->items, state.log());
    } else {
      state.log().write("playerReturn: no festival_3_activities row of Type 3, period 0");
    }
    // Counts pair with entries by position, and the table's own count never survives: with three
    // entries and the pieces 3:5 the third shows 0. Pieces beyond the last entry are ignored.
    for (std::size_t i = 0; i < entries_.size(); ++i)
      entries_[i].count = countOf(state, i);
    if (auto area = widget(kRewardTag))
      addRewardRow(state, *area, entries_);
    if (auto button = widget<engine::ControlButton>(kButtonTag)) {
      bindButton(state, *button);
      button->setEnabled(chargeMoney_ > 0);
    }
    if (auto label = widget<engine::Label>(kWordsTag))
      label->setText(std::string(utils::wordText("endless_Un_Possess")));
  }

  void onButton(State& state, int tag) override {
    // Negating the comparison also refuses a NaN amount, which matches the enabling test in build.
    if (tag != kButtonTag || !(chargeMoney_ > 0))
      return;
    std::string tip;
    for (const utils::RewardEntry& e : entries_) {
      // Fractions are cut off for the tip: kind 2, id 7 and count 3.9 add 2:7:3; to the text.
      tip += runtime::formatExactNumber(e.kind) + ":" + runtime::formatExactNumber(e.id) + ":" +
             runtime::formatExactNumber(std::trunc(e.count)) + ";";
    }
    state.log().write("returnTipsStr = " + tip);
    // Without a reward row there is nothing to show; the claim still goes to the server.
    if (!tip.empty()) {
      if (host::UiHost* ui = platform::uiBridge(state, "showRwardTips"))
        ui->showRwardTips(tip);
    }
    if (host::UiHost* ui = platform::uiBridge(state, "ReqActivityReward"))
      ui->ReqActivityReward(kReturnActivity, kReturnActivity, 0);
  }

 private:
  // The record's count of entry i; 0 for a missing piece or one that is no number.
  double countOf(State& state, std::size_t i) const {
    if (i >= awardCountTab_.size())
      return 0;
    double n = 0;
    if (!utils::readNumber(awardCountTab_[i], n)) {
      state.log().write("playerReturn: the count \"" + awardCountTab_[i] + "\" is no number");
      return 0;
    }
    return n;
  }

  double chargeMoney_;
  std::vector<std::string> awardCountTab_;
  std::vector<utils::RewardEntry> entries_;
};

}  // namespace

void playerReturnModule(State& state) {
  PageClass cls;
  cls.name = "playerReturn";
  cls.layout = "ui_ccbi/mav_Activity_new_playerReturn.ccbi";
  cls.make = [](State&, Args a) -> std::shared_ptr<PageWindow> {
    return std::make_shared<PlayerReturnPage>(numberArg(runtime::arg(a, 0)),
                                              countPieces(runtime::arg(a, 1)));
  };
  definePageClass(state, std::move(cls));
}

}  // namespace arpg::script::module
