// Load path script/module/mav_Activity_copyPrize.
#include "script/module/pages/copy_prize.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/config/dungeon_tables.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/overlay.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/extern_module.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/reward_list.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Builds a scrolling prize list for one activity id. linesOf picks the table that belongs to the
// id and turns it into a flat list of lines, sorted by rising threshold and, for dungeon 130,
// grouped under difficulty titles. initView adds up the line heights, then places the lines from
// the top down, drawing each with titleLine or initListView. An id with no table ends in an empty
// list, and the window can still be closed.
constexpr const char* kClass = "copyPrize";
struct PrizeLayout {
  static constexpr const char* file = "ui_ccbi/mav_trialRewardPreview.ccbi";
  static constexpr int root = 100;
  static constexpr int list = 101;
  static constexpr int close = 105;
};

constexpr int kCaskDungeon = 18;
constexpr int kGoblinDungeon = 19;
constexpr int kSquadDungeon = 130;
// Difficulties run from 1 to this number; squad rows with a mode outside that range are not
// listed.
constexpr int kSquadModes = 4;

constexpr engine::Size kViewSize{445, 440};
// Both heights are used twice, for the total height and for placing each line, so the list fits
// its content only while the two loops in initView use the same ones.
constexpr double kRowHeight = 60;
constexpr double kTitleHeight = 30;
constexpr double kFontSize = 20;
constexpr double kMarkX = 50;
constexpr double kStarX = 35;
constexpr double kStarCountX = 55;
constexpr double kRewardScale = 0.6;
constexpr double kRewardStep = 60;
// The centre of the last icon of every row.
constexpr double kRewardRight = 410;
constexpr const char* kStarPicture = "activitynew/UI_common_star_full.png";

// One prize row of any of the three tables: its threshold (a place, a star total or a score) and
// its prizes as the table writes them.
struct Prize {
  // The threshold is also the sort key. A plain number in itemRewards stands for no items, as
  // initListView reads that field only when it is text.
  int threshold = 0;
  config::NumberOrText itemRewards = 0;
  config::NumberOrText currencyRewards = 0;
};

// What the list shows from the top: a difficulty title or a prize row.
struct Line {
  // When this is set the line is a title and `prize` is not read; when it is empty the line is a
  // prize row.
  std::optional<int> title;  // the difficulty of a group title
  Prize prize;
};

// Wraps either form of the field, number or text, in a script value, the form in which
// readCurrencyRewards takes it.
Value valueOf(const config::NumberOrText& v) {
  return std::visit([](const auto& x) { return Value(x); }, v);
}

// The sort is stable, so rows with equal thresholds keep their table order.
void byThreshold(std::vector<Prize>& prizes) {
  std::stable_sort(prizes.begin(), prizes.end(),
                   [](const Prize& x, const Prize& y) { return x.threshold < y.threshold; });
}

// A table that could not be had comes in as null and gives an empty list.
std::vector<Prize> prizesOf(const content::RowSet<config::PrizeRow>* rows) {
  std::vector<Prize> out;
  if (rows) {
    for (const config::PrizeRow& r : rows->rows())
      out.push_back(Prize{r.threshold, r.itemRewards, r.currencyRewards});
  }
  byThreshold(out);
  return out;
}

// The squad rows of one difficulty, by rising score.
std::vector<Prize> getTabByDiff(const content::RowSet<config::AteamPrizeRow>& rows, int mode) {
  std::vector<Prize> out;
  for (const config::AteamPrizeRow& r : rows.rows()) {
    if (r.mode == mode)
      out.push_back(Prize{r.totalScore, r.itemRewards, r.currencyRewards});
  }
  byThreshold(out);
  return out;
}

std::vector<Line> linesOf(State& s, int activity) {
  std::vector<Line> lines;
  // Appends one line per prize in the order given, so the prizes must be sorted before they come
  // here.
  auto rowsOf = [&](std::vector<Prize> prizes) {
    for (Prize& p : prizes)
      lines.push_back(Line{std::nullopt, std::move(p)});
  };
  switch (activity) {
    case kCaskDungeon:
      rowsOf(prizesOf(config::caskPrizeTable().rows(s)));
      break;
    case kGoblinDungeon:
      rowsOf(prizesOf(config::goblinPrizeTable().rows(s)));
      break;
    case kSquadDungeon: {
      const auto* rows = config::ateamPrizeTable().rows(s);
      for (int mode = 1; mode <= kSquadModes; ++mode) {
        // The title is added before the rows are looked at, so all four titles show even when a
        // difficulty has no rows or the table is absent.
        lines.emplace_back().title = mode;
        if (rows)
          rowsOf(getTabByDiff(*rows, mode));
      }
      break;
    }
    default:
      s.log().write(std::string(kClass) + ": activity " + std::to_string(activity) +
                    " has no prize table; the list is empty");
      break;
  }
  return lines;
}

engine::NodePtr titleLine(State& s, int mode) {
  auto node = engine::Node::create();
  node->setContentSize({kViewSize.width, kTitleHeight});
  // A difficulty without a name gets a blank title of the same height, which keeps the positions
  // computed by initView right.
  std::optional<std::string_view> name = utils::difficultyName(mode);
  engine::NodePtr label = screenLabel(s, std::string(name.value_or("")), kFontSize);
  label->setAnchorPoint({0.5, 0.5});
  label->setPosition(kViewSize.width / 2, kTitleHeight / 2);
  node->addChild(std::move(label));
  return node;
}

// One row: its threshold on the left (a place mark for the cask dungeon, else a star and
// "x<value>"), then its icons, items first and currencies after, ending at the same right edge.
void initListView(State& s, engine::Node& row, const Prize& prize, int activity) {
  double middle = kRowHeight / 2;
  if (activity == kCaskDungeon) {
    // The threshold is raised to at least 0 before the cast, because a negative int would turn
    // into a huge size_t.
    engine::NodePtr mark =
        placeMark(s, static_cast<std::size_t>(std::max(prize.threshold, 0)), true, kFontSize);
    mark->setAnchorPoint({0.5, 0.5});
    mark->setPosition(kMarkX, middle);
    row.addChild(std::move(mark));
  } else {
    auto star = engine::Sprite::createWithFile(platform::engineOf(s).surface(), kStarPicture);
    star->setPosition(kStarX, middle);
    row.addChild(std::move(star));
    engine::NodePtr count = screenLabel(s, "x" + std::to_string(prize.threshold), kFontSize);
    // Anchored at its left edge, so that longer numbers grow to the right, away from the star.
    count->setAnchorPoint({0, 0.5});
    count->setPosition(kStarCountX, middle);
    row.addChild(std::move(count));
  }
  std::vector<utils::RewardEntry> rewards;
  if (const std::string* items = std::get_if<std::string>(&prize.itemRewards))
    rewards = utils::readRewardList(*items, s.log());
  for (const utils::RewardEntry& e :
       utils::readCurrencyRewards(valueOf(prize.currencyRewards), s.log()))
    rewards.push_back(e);
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    const utils::RewardEntry& r = rewards[i];
    engine::NodePtr icon = utils::createIcon(s, r.kind, r.id, r.count, true);
    icon->setScale(kRewardScale);
    // Positions are counted back from the last icon, which keeps the right edge fixed for any
    // number of prizes. Three icons stand at 290, 350 and 410; a single one stands at 410.
    icon->setPosition(kRewardRight - kRewardStep * static_cast<double>(rewards.size() - 1 - i),
                      middle);
    row.addChild(std::move(icon));
  }
}

void initView(State& s, engine::ScrollView& view, int activity) {
  std::vector<Line> lines = linesOf(s, activity);
  // The total is needed before any line is placed, because y grows upwards and the first line has
  // to start at the full height. Four titles and ten rows give 4 * 30 + 10 * 60 = 720.
  double height = 0;
  for (const Line& l : lines)
    height += l.title ? kTitleHeight : kRowHeight;
  view.setViewSize(kViewSize);
  view.setBounceable(false);
  // Clears the container first, so that the new lines do not lie over children already in it.
  view.container()->removeAllChildren();
  view.setScrolledSize({kViewSize.width, height});
  // Holds the lower edge of the line placed last. Each line lowers it by its own height before it
  // is positioned, since nodes are anchored at their bottom left corner. With a height of 720 a
  // leading title sits at 690 and the row below it at 630; the last line ends at 0.
  double top = height;
  for (const Line& l : lines) {
    engine::NodePtr node;
    if (l.title) {
      node = titleLine(s, *l.title);
      top -= kTitleHeight;
    } else {
      node = engine::Node::create();
      node->setContentSize({kViewSize.width, kRowHeight});
      initListView(s, *node, l.prize, activity);
      top -= kRowHeight;
    }
    node->setAnchorPoint({0, 0});
    node->setPosition(0, top);
    view.container()->addChild(std::move(node));
  }
  // The lowest offset shows the top of the content.
  view.setContentOffset(view.minContainerOffset());
}

class CopyPrize : public Overlay {
 public:
  CopyPrize(State&, const Value& self) : Overlay(self, kClass) {}

  void build(State& s, Args a) {
    std::optional<double> id = numberOf(arg(a, 0));
    engine::NodePtr layout = loadWholeLayout(s, PrizeLayout::file);
    engine::Node* root = layout ? find<engine::Node>(s, layout.get(), PrizeLayout::root) : nullptr;
    if (!root)
      return;
    // The close button is bound before the list is looked up, so the window can be closed even
    // when the layout has no list.
    bindClose(s, root, PrizeLayout::close);
    // An argument that is not a number, or does not convert to an int, becomes 0. No dungeon has
    // that id, so linesOf logs it and the list stays empty.
    if (auto* list = find<engine::ScrollView>(s, root, PrizeLayout::list))
      initView(s, *list, id ? runtime::toInteger<int>(s.log(), kClass, *id).value_or(0) : 0);
  }
};

}  // namespace

// The base window module has to be loaded before the class is defined. No method table is passed,
// as the page offers scripts no calls of its own.
void copyPrizeModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<CopyPrize>(state, kClass);
}

}  // namespace arpg::script::module
