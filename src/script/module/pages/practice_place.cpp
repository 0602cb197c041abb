// Load path script/module/mav_Activity_practicePlace.
#include "script/module/pages/practice_place.hpp"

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
#include "script/utils/reward_icon.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// Shows a challenge ranking in two stages. Building picks the challenge from the activity id,
// draws its title and description and sends the ranking request. When the answer has been stored
// in the activity record, afterShowView copies it into the page state and draws the table, the
// player's own line and the reward. The drawing functions take their data from that state, so it
// has to be filled before they run. Without a known challenge or a loaded layout the refresh does
// nothing.
constexpr std::string_view kPage = "practicePlace";
// The layout and the tags of the layout's working root and of its boxes.
struct PracticeLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_speedMoment.ccbi";
  static constexpr int titleBox = 10;
  static constexpr int titlePicture = 101;
  static constexpr int description = 2;
  static constexpr int myBox = 11;
  static constexpr int myRank = 1;
  static constexpr int myValue = 2;
  static constexpr int myDifficulty = 3;
  static constexpr int myRewardBox = 12;
  static constexpr int myRewardIcons = 120;
  static constexpr int placeholder = 13;
};

constexpr double kDescriptionFontSize = 18;
constexpr double kDescriptionWrap = 180;
constexpr engine::Size kRowSize{350, 30};
constexpr double kRowFontSize = 20;
// The x of the place, name, value and difficulty in a row; paintRow centres each text on its
// column.
constexpr double kColumns[] = {20, 140, 255, 330};
constexpr double kRewardScale = 0.8;
// Icon n, counted from 0, stands at 35 + 75 * n, so the first three are at 35, 110 and 185.
constexpr double kRewardFirstX = 35;
constexpr double kRewardStep = 75;

// What tells the two challenges apart.
struct Challenge {
  int activityId;
  std::string_view titlePicture;
  int descriptionRow;
  // Returns the reward as text in the form that readRewardList parses, for a tower stage and a
  // rank.
  std::string (*reward)(State&, double stage, double rank);
};

constexpr Challenge kChallenges[] = {
    {4, "activitynew/UI_common_word_gold.png", 8, moneyCoufingByTeam},
    {5, "activitynew/UI_common_word_time.png", 9, expCoufingByTeam},
};

// The id is compared as a double, so 4 finds the first challenge while 4.5 finds none. The pointer
// returned leads into a constant table and stays valid for the whole run.
const Challenge* challengeOf(double activityId) {
  for (const Challenge& c : kChallenges) {
    if (c.activityId == activityId)
      return &c;
  }
  return nullptr;
}

struct RankingRow {
  std::string name;
  std::string value;
  std::string difficulty;
};

// Filled in two steps: build sets the challenge, and afterShowView sets the ranking, stage and
// rank from the record. Until an answer arrives the ranking is empty and the two numbers are 0.
struct PracticeState {
  const Challenge* challenge = nullptr;
  std::vector<RankingRow> ranking;
  double stage = 0;
  double rank = 0;
};

// The name of a difficulty of 1 to 6 (`practice_place_diffculty`); none for any other value.
std::string difficultyName(State& s, const Value& difficulty) {
  std::optional<double> d = numberOf(difficulty);
  const TablePtr& names = s.global("practice_place_diffculty").table();
  if (!d || !names)
    return {};
  Value name = names->get(*d);
  return name.isText() ? std::string(name.text()) : std::string();
}

void paintRow(State& s, engine::Node& cell, std::size_t position, const RankingRow& row) {
  auto stand = [&](engine::NodePtr n, double x) {
    // The anchor is the middle of the bottom edge, so x is the centre of the column and all four
    // texts stand on the bottom of the cell.
    n->setAnchorPoint({0.5, 0});
    n->setPosition(x, 0);
    cell.addChild(std::move(n));
  };
  stand(placeMark(s, position, true, kRowFontSize), kColumns[0]);
  stand(screenLabel(s, row.name, kRowFontSize), kColumns[1]);
  stand(screenLabel(s, row.value, kRowFontSize), kColumns[2]);
  stand(screenLabel(s, row.difficulty, kRowFontSize), kColumns[3]);
}

void drawRanking(State& s, engine::Node& root, const PracticeState& page) {
  auto* placeholder = widget<engine::ScrollView>(s, &root, PracticeLayout::placeholder, kPage);
  if (!placeholder)
    return;
  // The painter captures its own copy of the rows. Rows painted later therefore do not depend on
  // the page's list, which the next answer clears.
  std::vector<RankingRow> rows = page.ranking;
  showRankingTable(s, kPage, *placeholder, rows.size(), kRowSize,
                   [rows](State& st, engine::Node& cell, std::size_t position) {
                     // Positions count from 1 and the vector from 0, so place 1 is painted from
                     // rows[0].
                     paintRow(st, cell, position, rows[position - 1]);
                   });
}

void drawMyReward(State& s, engine::Node& root, const PracticeState& page) {
  engine::Node* box = root.childByTag(PracticeLayout::myRewardBox);
  engine::Node* icons = box ? box->childByTag(PracticeLayout::myRewardIcons) : nullptr;
  // Reports the node that is really absent: the icon holder inside the box when the box exists,
  // otherwise the box inside the root.
  if (!box || !icons) {
    missingWidget(s, box ? box : &root,
                  box ? PracticeLayout::myRewardIcons : PracticeLayout::myRewardBox, kPage);
    return;
  }
  std::vector<utils::RewardEntry> rewards =
      utils::readRewardList(page.challenge->reward(s, page.stage, page.rank), s.log());
  // A rank that earns nothing hides the whole box. The visibility is set again at each answer, so
  // the box returns when a later rank earns something.
  box->setVisible(!rewards.empty());
  // The icons of the previous answer have to go first, or a second refresh would lay new ones on
  // top of them.
  icons->removeAllChildren();
  double y = icons->contentSize().height / 2;
  for (std::size_t n = 0; n < rewards.size(); ++n) {
    const utils::RewardEntry& r = rewards[n];
    engine::NodePtr icon = utils::createIcon(s, r.kind, r.id, r.count, true);
    icon->setScale(kRewardScale);
    icon->setPosition(kRewardFirstX + kRewardStep * static_cast<double>(n), y);
    icons->addChild(std::move(icon));
  }
}

// The page: what it was built for and what the last answer said.
class PracticePlacePage : public Page {
 public:
  PracticePlacePage(State&, const Value& self) : Page(self, kPage) {}

  void build(State& s, Args a) {
    root_ = loadLayout(s, PracticeLayout::file);
    std::optional<double> id = numberOf(arg(a, 0));
    page_.challenge = id ? challengeOf(*id) : nullptr;
    // With no challenge the pointer stays null and the request is not sent; afterShowView tests
    // the same pointer before it uses it.
    if (!page_.challenge) {
      s.log().write(std::string(kPage) + ": activity " + runtime::toText(arg(a, 0)) +
                    " has no ranking challenge");
      return;
    }
    // A layout that failed to load skips the drawing but not the request. The answer then finds no
    // root in afterShowView and draws nothing.
    if (root_)
      drawChallenge(s, *root_);
    if (host::UiHost* ui = platform::uiBridge(s, "ReqActivityRank"))
      ui->ReqActivityRank(page_.challenge->activityId);
  }

  // The hub passes the id of the answer; the page reads its own record whichever it was.
  ValueList afterShowView(State& s, Args) {
    if (!page_.challenge || !root_)
      return {};
    TablePtr record = activityRecord(s, page_.challenge->activityId);
    if (!record) {
      s.log().write(std::string(kPage) + ": no record of activity " +
                    std::to_string(page_.challenge->activityId));
      return {};
    }
    // The page state outlives one answer, so the old entries are dropped before the new ones are
    // added.
    page_.ranking.clear();
    for (const TablePtr& entry : rankingEntries(s, record, kPage)) {
      // The value column comes from the entry's \"money\" field for both challenges, and the
      // difficulty number is turned into its name here, so that painting needs only text.
      page_.ranking.push_back(RankingRow{shownText(entry->get("name")),
                                         shownText(entry->get("money")),
                                         difficultyName(s, entry->get("diffculty"))});
    }
    // The recorded stage, or 0 when there is none, is not used directly: the lookup turns it into
    // the stage by which the reward is found.
    page_.stage = getActivityTowerTeams(s, page_.challenge->activityId,
                                        numberField(record, "stag").value_or(0));
    // This number serves the reward lookup. The rank label below is written from the record's own
    // value, so a rank that is no number still goes through shownText there.
    page_.rank = numberField(record, "rank").value_or(0);
    drawRanking(s, *root_, page_);
    if (engine::Node* mine = widget<engine::Node>(s, root_.get(), PracticeLayout::myBox, kPage)) {
      setLabelText(s, mine, PracticeLayout::myRank, shownText(record->get("rank")), kPage);
      setLabelText(s, mine, PracticeLayout::myValue, shownText(record->get("count")), kPage);
      setLabelText(s, mine, PracticeLayout::myDifficulty,
                   difficultyName(s, record->get("diffculty")), kPage);
    }
    // Has to follow the two assignments to stage and rank above, since the reward is computed from
    // them.
    drawMyReward(s, *root_, page_);
    return {};
  }

 private:
  void drawChallenge(State& s, engine::Node& root) {
    if (engine::Node* box = widget<engine::Node>(s, &root, PracticeLayout::titleBox, kPage)) {
      if (auto* title = widget<engine::Sprite>(s, box, PracticeLayout::titlePicture, kPage))
        title->setFile(platform::engineOf(s).surface(), std::string(page_.challenge->titlePicture));
    }
    if (auto* description = widget<engine::Label>(s, &root, PracticeLayout::description, kPage)) {
      const config::DescriptionRow* row =
          config::descriptionTable().row(s, page_.challenge->descriptionRow);
      // Font, size and wrap width are set from code in place of whatever the layout carries. A
      // missing description row leaves the label empty.
      description->setFontFile(std::string(utils::kLabelNameHeiTi));
      description->setFontSize(kDescriptionFontSize);
      description->setWrapWidth(kDescriptionWrap);
      description->setText(row ? row->description : std::string());
    }
  }

  // Kept from build so that later answers can find the widgets; it is null when the layout did not
  // load.
  engine::NodePtr root_;
  PracticeState page_;
};

}  // namespace

void practicePlaceModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<PracticePlacePage>(state, kPage,
                                       {{"afterShowView", &PracticePlacePage::afterShowView}});
}

void refreshPracticePlace(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterShowView", &PracticePlacePage::afterShowView, args);
}

}  // namespace arpg::script::module
