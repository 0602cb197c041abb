// No load path of its own: serves script/module/mav_Activity_accumulate,
// script/module/mav_Activity_getStar.
#include "script/module/pages/threshold_rows.hpp"

#include <optional>
#include <string>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;

namespace {

// Turns an activity id and a catalogue type into the description of a page, copies the page's rows
// out of their table and draws single rows from the current records. The kind filled by
// thresholdPageKind steers the rest: its family picks the row table and the reward format, its
// rule picks the draw function. Rows are numbered from 1 as they are copied, and either that
// number or the threshold is the key of a row's award flag. No drawn state is kept here, so a
// changed count or flag shows once drawThresholdRow runs again.
constexpr std::string_view kStarLayout = "ui_ccbi/mav_Activity_new_getStar.ccbi";
constexpr std::string_view kLimitLayout = "ui_ccbi/mav_Activity_new_getStar_limit.ccbi";

// Tags of a row's layout.
constexpr int kButtonTag = 3;
constexpr int kWordsTag = 106;
constexpr int kClaimedTag = 105;
constexpr int kProgressTag = 104;
constexpr int kTitleTag = 100;
constexpr int kRewardTag = 2;
constexpr int kLimitLabelTag = 201;
constexpr int kLimitTimeTag = 200;

constexpr double kIconScale = 0.7;
constexpr double kIconStep = 0.8;
constexpr double kIconLeft = 5;

std::string format(std::string_view text, std::initializer_list<Value> args) {
  return utils::formatText(text, Args(args.begin(), args.size()));
}

// A text in the script global wins, so scripts can choose the font; an unset global or one of
// another type falls back to the built-in name.
std::string screenFont(State& s) {
  Value f = s.global("Label_Name_HeiTi");
  return f.isText() ? std::string(f.text()) : std::string(utils::kLabelNameHeiTi);
}

// The widgets of one row's layout; a tag the layout lacks is none and is left alone.
struct RowWidgets {
  engine::ControlButton* button;
  engine::Label* words;
  engine::Node* claimed;
  engine::Label* progress;
  engine::Label* title;

  // A cast gives null both for a missing tag and for a widget of another type, which is why each
  // setter tests its pointer. The pointers are borrowed from the root, so use this object only
  // while the root keeps its children.
  explicit RowWidgets(engine::Node& root)
      : button(dynamic_cast<engine::ControlButton*>(root.childByTag(kButtonTag))),
        words(dynamic_cast<engine::Label*>(root.childByTag(kWordsTag))),
        claimed(root.childByTag(kClaimedTag)),
        progress(dynamic_cast<engine::Label*>(root.childByTag(kProgressTag))),
        title(dynamic_cast<engine::Label*>(root.childByTag(kTitleTag))) {}

  void setButton(bool shown, bool enabled) {
    if (button) {
      button->setVisible(shown);
      button->setEnabled(enabled);
    }
  }
  void setWordsShown(bool shown) {
    if (words)
      words->setVisible(shown);
  }
  void setClaimedShown(bool shown) {
    if (claimed)
      claimed->setVisible(shown);
  }
  void setProgress(const std::string& text) {
    if (progress) {
      progress->setText(text);
      progress->setVisible(true);
    }
  }
  // Claimed: the button and its words gone, the mark in their place.
  void showClaimed() {
    setButton(false, false);
    setWordsShown(false);
    setClaimedShown(true);
  }
  // Reverses each step of showClaimed. With `enabled` false the button stays in view but takes no
  // press, which is how a threshold not yet reached looks.
  void showOpen(bool enabled) {
    setButton(true, enabled);
    setWordsShown(true);
    setClaimedShown(false);
  }
};

// A record without a usable count reads as 0, so a row with a positive threshold stays locked.
double recordCount(State& s, int activityId) {
  return numberField(activityRecord(s, activityId), "count").value_or(0);
}

// A count of 3 against a threshold of 10 gives "3/10". The count is not capped, so 12 gives
// "12/10".
std::string progressText(double have, double need) {
  return format("%d/%d", {Value(have), Value(need)});
}

// Progress and title are drawn alike for both accumulate rules; they differ in who decides the
// claim state, the bridge for daily recharge and the award flag together with the count for the
// others.
void drawAccumulateRow(State& s, const ThresholdPageKind& kind, int activityId,
                       const ThresholdRow& row, RowWidgets& w) {
  double count = recordCount(s, activityId);
  w.setProgress(progressText(count, row.parameter));
  if (w.title)
    w.title->setText(row.description);
  if (kind.rule == RowRule::DailyRecharge) {
    // A state without a usable answer is none of the three: the row stays as it is drawn.
    host::UiHost* ui = platform::uiBridge(s, "GetDaliyChargeReward_state");
    std::optional<double> state =
        ui ? platform::wholeReadout(s, "GetDaliyChargeReward_state",
                                    ui->GetDaliyChargeReward_state(row.parameter))
           : std::nullopt;
    // An empty optional equals none of these numbers, so a missing bridge or an unusable answer
    // passes all three tests without a check of its own. 1 is claimed, 0 can be claimed, 2 is
    // shown but locked.
    if (state == 1) {
      w.showClaimed();
    } else if (state == 0) {
      w.showOpen(true);
    } else if (state == 2) {
      w.showOpen(false);
    }
    return;
  }
  // The flag is tested before the count, so a claimed row stays claimed even if the count is below
  // its threshold. The key is the row's number: the second row, with a threshold of 50, asks for
  // flag 2.
  if (isAward(s, activityId, row.index)) {
    w.showClaimed();
  } else {
    w.showOpen(count >= row.parameter);
  }
}

// Here the award flag is keyed by the threshold itself: a row for 30 asks for flag 30, whatever
// its place in the list.
void drawStarRow(State& s, int activityId, const ThresholdRow& row, engine::Node& root,
                 RowWidgets& w) {
  double count = recordCount(s, activityId);
  if (w.title) {
    // The plain title is hidden rather than removed because the rich label takes over its anchor
    // and position. The rich label is added anew on each draw, so the root must not still carry
    // one from an earlier draw.
    w.title->setVisible(false);
    engine::Director& d = platform::engineOf(s);
    auto rich =
        engine::RichLabel::create(d.measuringSurface(), screenFont(s), 20, 0, d.diagnostics());
    rich->setText(format(utils::wordText(s, "getstar_title_str"), {Value(row.parameter)}));
    rich->setAnchorPoint(w.title->anchorPoint());
    rich->setPosition(w.title->position());
    root.addChild(rich);
  }
  w.setProgress(progressText(count, row.parameter));
  if (isAward(s, activityId, row.parameter)) {
    w.showClaimed();
  } else {
    w.setClaimedShown(false);
    w.setWordsShown(true);
    // Visibility is left as the layout has it; just the enabled state follows the count, and
    // reaching the threshold exactly is enough.
    if (w.button)
      w.button->setEnabled(count >= row.parameter);
  }
}

// Three states in order: not charged shows "0/1" with the recharge words, charged shows "1/1" with
// the claim words, and charged with an award of 1 shows the claimed mark. The button stays enabled
// in the first two.
void drawRebateRow(State& s, const ThresholdRow& row, RowWidgets& w) {
  if (w.title)
    w.title->setText(format(utils::wordText(s, "recharge_back_money"), {Value(row.parameter)}));
  RebateCharge rebate = getRebateCharge(s, row.parameter);
  if (!rebate.charged) {
    w.showOpen(true);
    if (w.words)
      w.words->setText(std::string(utils::wordText(s, "firscharge_recharge")));
    w.setProgress("0/1");
    return;
  }
  w.setProgress("1/1");
  // An award that is not a number compares unequal to 1, so the row stays open.
  if (numberOf(rebate.award) == 1.0) {
    w.showClaimed();
    return;
  }
  w.showOpen(true);
  if (w.words)
    w.words->setText(std::string(utils::wordText(s, "endless_Un_Possess")));
}

}  // namespace

// `out` is written just before a true return, so a caller's value is unchanged when the family has
// no such page.
bool thresholdPageKind(ThresholdFamily family, int activityId, int catalogueType,
                       ThresholdPageKind& out) {
  ThresholdPageKind k;
  k.family = family;
  k.layout = kStarLayout;
  if (family == ThresholdFamily::Accumulate) {
    // Catalogue types and row types are separate numberings: catalogue type 2, for instance, reads
    // the table rows of type 4. Keep both when adding a case.
    switch (catalogueType) {
      case 1:
        k.rowType = 2;
        k.header = "ui_res/activitynew/UI_activity_pic_5.png";
        break;
      case 2:
        k.rowType = 4;
        k.header = "ui_res/activitynew/UI_activity_pic_11.png";
        break;
      case 3:
        k.rowType = 5;
        k.rule = RowRule::DailyRecharge;
        k.header = "ui_res/activitynew/UI_activity_pic_7.png";
        break;
      default:
        return false;
    }
    k.dates = DateSource::Record;
    if (activityId == 102) {
      k.layout = kLimitLayout;
      k.limitWidgets = true;
    }
    k.shopButtons = activityId == 1201;
    out = k;
    return true;
  }
  // The default for the star pages; activity 8 replaces it with Hidden below.
  k.dates = DateSource::TimeRecord;
  switch (activityId) {
    case 8:
      k.rowType = 2;
      k.rule = RowRule::Stars;
      k.dates = DateSource::Hidden;
      k.header = "ui_res/activitynew/UI_activity_pic_8.png";
      break;
    case 9:
      k.rowType = 3;
      k.rule = RowRule::FirstRecharge;
      k.header = "ui_res/activitynew/UI_activity_pic_7.png";
      break;
    case 131:
      k.rowType = 7;
      k.rule = RowRule::Rebate;
      k.header = "ui_res/activitynew/UI_activity_pic_10.png";
      break;
    default:
      return false;
  }
  out = k;
  return true;
}

// Each index is taken from the size before the push, so the first row gets 1. `stage` has no
// effect on star rows, whose description stays empty.
std::vector<ThresholdRow> thresholdRows(State& state, const ThresholdPageKind& kind, double stage) {
  std::vector<ThresholdRow> rows;
  if (kind.family == ThresholdFamily::Accumulate) {
    for (const config::Festival3Row* r : getAccumulateDataByTeam(state, kind.rowType, stage))
      rows.push_back({static_cast<int>(rows.size()) + 1, r->parameter, r->items, r->description});
  } else {
    for (const config::OpenServiceRow* r : getOpenServerByType(state, kind.rowType))
      rows.push_back({static_cast<int>(rows.size()) + 1, r->parameter, r->items, {}});
  }
  return rows;
}

// Adds icons without removing earlier ones, so the area must be empty of them beforehand.
void addRewardIcons(State& state, const ThresholdPageKind& kind, const ThresholdRow& row,
                    engine::Node& area) {
  std::vector<utils::RewardEntry> entries =
      kind.family == ThresholdFamily::Accumulate
          ? utils::readRewardList(row.items, state.log())
          : utils::readClassFirstRewards(row.items, state.log());
  double y = area.contentSize().height / 2;
  double n = 0;
  for (const utils::RewardEntry& e : entries) {
    engine::NodePtr icon = utils::createIcon(state, e.kind, e.id, e.count, true);
    // The full width is read before scaling. An icon 100 wide is drawn 70 wide and the next starts
    // 80 further on, at x 5, 85, 165, which leaves gaps of 10. The step uses each icon's own
    // width, so even spacing relies on equal icons.
    double width = icon->contentSize().width;
    icon->setScale(kIconScale);
    icon->setAnchorPoint({0, 0.5});
    icon->setPosition(kIconLeft + n * kIconStep * width, y);
    area.addChild(icon);
    ++n;
  }
}

void drawThresholdRow(State& state, const ThresholdPageKind& kind, int activityId,
                      const ThresholdRow& row, engine::Node& cellRoot) {
  RowWidgets w(cellRoot);
  // Hidden before the rule runs because some paths never touch the mark: a first-recharge row, or
  // a daily-recharge row without a usable state.
  if (w.claimed)
    w.claimed->setVisible(false);
  if (engine::Node* area = cellRoot.childByTag(kRewardTag))
    addRewardIcons(state, kind, row, *area);
  if (kind.limitWidgets) {
    for (int tag : {kLimitLabelTag, kLimitTimeTag}) {
      if (engine::Node* n = cellRoot.childByTag(tag))
        n->setVisible(true);
    }
  }
  switch (kind.rule) {
    case RowRule::Threshold:
    case RowRule::DailyRecharge:
      drawAccumulateRow(state, kind, activityId, row, w);
      break;
    case RowRule::Stars:
      drawStarRow(state, activityId, row, cellRoot, w);
      break;
    // Nothing further to draw: the reward icons were added above, and the button and labels keep
    // the layout's look.
    case RowRule::FirstRecharge:
      break;
    case RowRule::Rebate:
      drawRebateRow(state, row, w);
      break;
  }
}

}  // namespace arpg::script::module
