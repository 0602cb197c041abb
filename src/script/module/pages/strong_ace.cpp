// Load path script/module/mav_Activity_strongAce.
#include "script/module/pages/strong_ace.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/ranking_table.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/local_date.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/split.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// Runs a two-tab ranking page for one fixed activity. Building draws the dates and tabs at once
// and sends the ranking request; when the answer is in the activity record, afterUpdateView turns
// each entry into a row with its rewards and fills the table. The selected tab is the one piece of
// state that touches change, and drawTabs derives the tab pictures, title colours and visible area
// from it. The ranking is drawn into its area whichever tab is selected, so switching tabs needs
// no new request.
constexpr std::string_view kPage = "strongAce";
// The layout and the tags of the layout's working root and of its areas.
struct StrongAceLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_strongAce.ccbi";
  static constexpr int rewardArea = 1;
  static constexpr int placeholder = 103;
  static constexpr int ruleArea = 2;
  static constexpr int dateBox = 3;
  static constexpr int dateLabel = 102;
  static constexpr int myBox = 11;
  static constexpr int myRank = 1;
  static constexpr int rewardTab = 12;
  static constexpr int ruleTab = 13;
  static constexpr int tabPicture = 1;
  static constexpr int tabTitle = 2;
};
constexpr double kActivityId = 10;
// The opening-event rows of the combat-power rank rewards.
constexpr double kRewardRowType = 4;
constexpr int kRuleRow = 15;

// The order matters to tabAt: if the two tabs overlapped, the reward tab would win.
constexpr int kTabs[] = {StrongAceLayout::rewardTab, StrongAceLayout::ruleTab};

constexpr const char* kTabSelected = "ui_res/activitynew/UI_common_button_06_1.png";
constexpr const char* kTabNormal = "ui_res/activitynew/UI_common_button_06_2.png";
constexpr engine::Color3 kTitleSelected{250, 204, 69};
constexpr engine::Color3 kTitleNormal{255, 238, 205};

constexpr double kFontSize = 20;
constexpr double kRuleLeft = 10;
constexpr engine::Size kRowSize{600, 60};
constexpr double kPlaceX = 40;
constexpr double kNameX = 165;
constexpr double kAtkX = 282;
constexpr double kRewardX = 310;
// Reward n, counted from 0, stands at 310 + 60 * (n + 1), so the first icon is at 370 and the
// second at 430.
constexpr double kRewardStep = 60;
constexpr double kRewardScale = 0.6;

// One ranking entry made ready for painting, so that the table's painter needs neither the record
// nor the reward lookup.
struct AceRow {
  std::string name;
  std::string atk;
  bool topRank = false;  // the entry's own rank is 3 or less
  std::vector<utils::RewardEntry> rewards;
};

struct AceState {
  int selectedTab = StrongAceLayout::rewardTab;
};

// One date of the box: `getstar_open_time` filled with the local year, month and day.
std::string dateText(State& s, double serverTime) {
  std::optional<utils::LocalTime> t = utils::localTime(s, serverTime);
  if (!t)
    return {};
  // The values fill the format text in the order year, month, day. They are held in a local array
  // because Args is given a pointer and a length.
  const Value parts[] = {Value(static_cast<int>(t->date.year())),
                         Value(static_cast<unsigned>(t->date.month())),
                         Value(static_cast<unsigned>(t->date.day()))};
  return utils::formatText(utils::wordText(s, "getstar_open_time"), Args(parts, 3));
}

void drawDates(State& s, engine::Node& root) {
  engine::Node* box = widget<engine::Node>(s, &root, StrongAceLayout::dateBox, kPage);
  if (!box)
    return;
  TablePtr model = activityModel(s, kPage);
  // Each step allows for a missing table and ends in null, and the two times then fall back to 0.
  TablePtr times = model ? model->get("allAcTime").table() : nullptr;
  TablePtr time = times ? times->get(kActivityId).table() : nullptr;
  double begin = numberField(time, "btime").value_or(0);
  double end = numberField(time, "etime").value_or(0);
  // No time of the activity reads as both 0.
  if (begin == 0 && end == 0) {
    box->setVisible(false);
    return;
  }
  setLabelText(s, box, StrongAceLayout::dateLabel, dateText(s, begin) + "-" + dateText(s, end),
               kPage);
}

void drawRules(State& s, engine::Node& area) {
  // The rules are drawn again each time the rule tab is selected, so the labels of the earlier
  // visit are removed first.
  area.removeAllChildren();
  const config::DescriptionRow* row = config::descriptionTable().row(s, kRuleRow);
  if (!row) {
    s.log().write(std::string(kPage) + ": no description row " + std::to_string(kRuleRow));
    return;
  }
  double top = area.contentSize().height;
  double n = 0;
  // A \"#\" in the description separates the lines of the rules.
  for (std::string_view piece : utils::splitString(row->description, "#")) {
    n += 1;
    engine::NodePtr label = screenLabel(s, std::string(piece), kFontSize);
    label->setAnchorPoint({0, 0});
    // The anchor is the lower left corner, so line n is lowered by n times its own height. In an
    // area 300 high with labels 24 high, the first line stands at 276 and the second at 252.
    label->setPosition(kRuleLeft, top - n * label->contentSize().height);
    area.addChild(std::move(label));
  }
}

void drawTabs(State& s, engine::Node& root, const AceState& page) {
  for (int tag : kTabs) {
    engine::Node* tab = widget<engine::Node>(s, &root, tag, kPage);
    if (!tab)
      continue;
    // Both tabs are repainted on each call, so the tab that was left gets its normal picture and
    // colour back.
    bool selected = tag == page.selectedTab;
    if (auto* picture = widget<engine::Sprite>(s, tab, StrongAceLayout::tabPicture, kPage))
      picture->setFile(platform::engineOf(s).surface(), selected ? kTabSelected : kTabNormal);
    if (auto* title = widget<engine::Label>(s, tab, StrongAceLayout::tabTitle, kPage))
      title->setColor(selected ? kTitleSelected : kTitleNormal);
  }
  // One flag drives both areas with opposite values, so when both exist exactly one is visible.
  bool rewards = page.selectedTab == StrongAceLayout::rewardTab;
  if (engine::Node* area = widget<engine::Node>(s, &root, StrongAceLayout::rewardArea, kPage))
    area->setVisible(rewards);
  if (engine::Node* area = widget<engine::Node>(s, &root, StrongAceLayout::ruleArea, kPage)) {
    area->setVisible(!rewards);
    if (!rewards)
      drawRules(s, *area);
  }
}

void paintRow(State& s, engine::Node& cell, std::size_t position, const AceRow& row) {
  double middle = kRowSize.height / 2;
  auto centre = [&](engine::NodePtr n, double x) {
    n->setAnchorPoint({0.5, 0.5});
    n->setPosition(x, middle);
    cell.addChild(std::move(n));
  };
  // The mark gets the place in the table and, separately, whether the entry's own rank is in the
  // top three; the two come from different sources.
  centre(placeMark(s, position, row.topRank, kFontSize), kPlaceX);
  centre(screenLabel(s, row.name, kFontSize), kNameX);
  centre(screenLabel(s, row.atk, kFontSize), kAtkX);
  for (std::size_t n = 0; n < row.rewards.size(); ++n) {
    const utils::RewardEntry& r = row.rewards[n];
    engine::NodePtr icon = utils::createIcon(s, r.kind, r.id, r.count, true);
    icon->setScale(kRewardScale);
    icon->setPosition(kRewardX + kRewardStep * static_cast<double>(n + 1), middle);
    cell.addChild(std::move(icon));
  }
}

AceRow rowOf(State& s, const TablePtr& entry) {
  // Starts as a row without top rank or rewards, which is what an entry with no usable rank keeps.
  AceRow row{shownText(entry->get("name")), shownText(entry->get("atk")), false, {}};
  std::optional<double> rank = numberField(entry, "rank");
  // A row without a rank of its own earns nothing: no band starts below place 1.
  if (rank && *rank >= 1) {
    // The rank stored in the entry decides here, not its place in the list: rank 3 counts as top,
    // rank 4 does not.
    row.topRank = *rank <= 3;
    // A rank outside the reward bands gives no text, and the row is then shown without icons.
    if (std::optional<std::string> items = getPrizeByRank(s, kRewardRowType, *rank))
      row.rewards = utils::readClassFirstRewards(*items, s.log());
  }
  return row;
}

// The tab under the touch, reward tab first; 0 for none.
int tabAt(engine::Node& root, engine::Vec2 world) {
  for (int tag : kTabs) {
    engine::Node* tab = root.childByTag(tag);
    // The touch arrives in world coordinates and is converted into the tab's own space before it
    // is tested against the tab's size.
    if (tab && tab->contentHolds(tab->convertToNodeSpace(world)))
      return tag;
  }
  return 0;
}

class StrongAcePage : public Page {
 public:
  StrongAcePage(State&, const Value& self) : Page(self, kPage) {}

  void build(State& s, Args) {
    root_ = loadLayout(s, StrongAceLayout::file);
    if (root_) {
      drawDates(s, *root_);
      drawTabs(s, *root_, page_);
    }
    // Sent even when the layout did not load; afterUpdateView then returns at once because there
    // is no root.
    if (host::UiHost* ui = platform::uiBridge(s, "ReqActivityStrongAceRank"))
      ui->ReqActivityStrongAceRank(kActivityId);
  }

  ValueList afterUpdateView(State& s, Args) {
    if (!root_)
      return {};
    TablePtr record = activityRecord(s, kActivityId);
    if (!record) {
      s.log().write(std::string(kPage) + ": no record of activity 10");
      return {};
    }
    // The rows are built anew from the record at each answer, and the painter below keeps its own
    // copy, so the table can paint cells after this call has returned.
    std::vector<AceRow> rows;
    for (const TablePtr& entry : rankingEntries(s, record, kPage))
      rows.push_back(rowOf(s, entry));
    engine::Node* area = widget<engine::Node>(s, root_.get(), StrongAceLayout::rewardArea, kPage);
    // The scroll view is looked up inside the reward area, not the root; if the area is missing,
    // the table is skipped and the player's rank is still written.
    if (auto* placeholder =
            area ? widget<engine::ScrollView>(s, area, StrongAceLayout::placeholder, kPage)
                 : nullptr) {
      showRankingTable(s, kPage, *placeholder, rows.size(), kRowSize,
                       [rows](State& st, engine::Node& cell, std::size_t position) {
                         paintRow(st, cell, position, rows[position - 1]);
                       });
    }
    if (engine::Node* mine = widget<engine::Node>(s, root_.get(), StrongAceLayout::myBox, kPage))
      setLabelText(s, mine, StrongAceLayout::myRank, shownText(record->get("rank")), kPage);
    return {};
  }

  // Tabs switch at touch-down; the touch goes on to the hub, since the page does not swallow.
  ValueList onTouchBegan(State& s, Args a) {
    std::optional<engine::Vec2> p = touchPoint(arg(a, 0));
    if (root_ && p) {
      int tab = tabAt(*root_, *p);
      // Touching the selected tab again changes nothing, which saves drawing the rules a second
      // time. Tag 0 means that no tab was hit.
      if (tab != 0 && tab != page_.selectedTab) {
        page_.selectedTab = tab;
        drawTabs(s, *root_, page_);
      }
    }
    return ValueList(Value(true));
  }

 private:
  engine::NodePtr root_;
  // Lives as long as the page, so a ranking answer does not change the tab the player has chosen.
  AceState page_;
};

}  // namespace

void strongAceModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<StrongAcePage>(state, kPage,
                                   {{"afterUpdateView", &StrongAcePage::afterUpdateView},
                                    {"onTouchBegan", &StrongAcePage::onTouchBegan}});
}

void refreshStrongAce(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateView", &StrongAcePage::afterUpdateView, args);
}

}  // namespace arpg::script::module
