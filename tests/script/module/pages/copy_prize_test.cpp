/*
 * Opens an event dungeon's page in the hub, presses its prize button and checks the overlay that
 * appears: the text and order of its lines, their spacing, the reward icons, and which requests go
 * out. The fixture keeps no pointers of its own but looks each node up again from the hub, so the
 * same helpers also show that the overlay has gone. A test calls openPrize first, because the
 * helpers that read lines use list() without a null check. A derived fixture runs the same steps
 * on a smaller asset folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

// The hub on one event dungeon and its prize overlay, opened by the page's prize button.
struct CopyPrize : PageFixture {
  using PageFixture::PageFixture;

  // Found by name on each call, so a null result after a press on the close button means the
  // overlay was really taken off the hub.
  engine::Node* overlay() {
    return nodeOf(hub) ? nodeOf(hub)->childByName("copyPrizeView") : nullptr;
  }
  // The emptiness test has to come before front(), which is undefined on an empty child list. A
  // missing overlay or tag 100 gives null instead.
  engine::Node* root() {
    engine::Node* o = overlay();
    return o && !o->children().empty() ? o->children().front()->childByTag(100) : nullptr;
  }
  engine::ScrollView* list() {
    return root() ? dynamic_cast<engine::ScrollView*>(root()->childByTag(101)) : nullptr;
  }
  // The requests are cleared last, so a test that later compares requests() sees only what was
  // sent after the overlay opened. A failed ASSERT_TRUE returns from this helper alone, not from
  // the calling test.
  void openPrize(int id) {
    std::string ids = std::to_string(id);
    open(ids, "{id=" + ids + ",count=1}", id);
    press(buttonOf(pageRoot("activityCopyView"), 204));
    ASSERT_TRUE(list());
    session.ui().clearRequests();
  }
  // The lines of the list from the top: a title's text, or a row's left column (the picture of
  // a place mark, the number of a place label, "*x<n>" for a star and its number).
  std::vector<std::string> lines() {
    std::vector<const engine::Node*> nodes;
    for (const engine::NodePtr& n : list()->container()->children())
      nodes.push_back(n.get());
    // Child order need not be the order on screen. y grows upwards, so falling y reads from the
    // top down.
    std::stable_sort(nodes.begin(), nodes.end(), [](const engine::Node* x, const engine::Node* y) {
      return x->position().y > y->position().y;
    });
    std::vector<std::string> out;
    for (const engine::Node* n : nodes)
      out.push_back(leftColumn(*n));
    return out;
  }
  // Only the first child decides the kind of line. A star followed by a label "x3" gives "*x3"; a
  // star with nothing after it falls through to its picture name, and a second child that is no
  // label gives "*?".
  static std::string leftColumn(const engine::Node& line) {
    const engine::Node* first = line.children().empty() ? nullptr : line.children().front().get();
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(first)) {
      if (sprite->picture().name == "activitynew/UI_common_star_full.png" &&
          line.children().size() > 1) {
        auto* count = dynamic_cast<const engine::Label*>(line.children()[1].get());
        return "*" + (count ? count->text() : std::string("?"));
      }
      return sprite->picture().name;
    }
    if (auto* label = dynamic_cast<const engine::Label*>(first))
      return label->text();
    return "<empty>";
  }
  // The reward icons of a line: the nodes after its left column.
  static std::vector<const engine::Node*> icons(const engine::Node& line, std::size_t left) {
    // Star rows pass left = 2 to skip the star and its number. A line with no further children
    // gives an empty vector.
    std::vector<const engine::Node*> out;
    for (std::size_t i = left; i < line.children().size(); ++i)
      out.push_back(line.children()[i].get());
    return out;
  }
  // Gives null for an empty list; with equal heights the earlier child wins.
  const engine::Node* bottomLine() {
    const engine::Node* bottom = nullptr;
    for (const engine::NodePtr& n : list()->container()->children())
      if (!bottom || n->position().y < bottom->position().y)
        bottom = n.get();
    return bottom;
  }
};

std::string picture(int place) {
  return "activitynew/UI_common_word_" + std::to_string(place) + ".png";
}

TEST_F(CopyPrize, EachDungeonListsItsTableInRisingOrder) {
  struct Case {
    int id;
    std::vector<std::string> lines;
    double height;
  };
  // Each line is 60 high: 12 lines make 720 for dungeon 18, and 16 lines make 960 for dungeon 19.
  const Case cases[] = {
      {18,
       {picture(1), picture(3), "5", "10", "20", "30", "50", "100", "200", "500", "1000", "99999"},
       12 * 60},
      {19,
       {"*x3", "*x4", "*x5", "*x6", "*x7", "*x8", "*x9", "*x10", "*x11", "*x12", "*x13", "*x14",
        "*x15", "*x16", "*x18", "*x20"},
       16 * 60},
  };
  for (const Case& c : cases) {
    openPrize(c.id);
    EXPECT_EQ(lines(), c.lines) << c.id;
    EXPECT_EQ(list()->viewSize(), (engine::Size{445, 440})) << c.id;
    EXPECT_EQ(list()->scrolledSize().height, c.height) << c.id;
    // The view opens at the top of the content.
    EXPECT_EQ(list()->contentOffset().y, 440 - c.height) << c.id;
    EXPECT_EQ(requests(), std::vector<std::string>{}) << c.id;
    close();
  }
}

TEST_F(CopyPrize, TheSquadDungeonShowsFourDifficultiesEachWithItsRowsByRisingScore) {
  session.ui().readouts.roleLevel = 40;
  openPrize(130);
  std::vector<std::string> shown = lines();
  // Four groups of one title and 15 rows make 64 lines.
  ASSERT_EQ(shown.size(), 64u);
  // The 60 score rows take 60 each and the four titles share the remaining 120, which gives 3720.
  EXPECT_EQ(list()->scrolledSize().height, 60 * 60 + 120);
  EXPECT_EQ(list()->contentOffset().y, 440 - 3720);
  const char* titles[] = {"简单", "普通", "困难", "地狱"};
  for (int group = 0; group < 4; ++group) {
    // Titles stand at 0, 16, 32 and 48, with the 15 lines after each belonging to it.
    std::size_t at = static_cast<std::size_t>(group) * 16;
    EXPECT_EQ(shown[at], titles[group]);
    // Starts again for each group, since scores rise only within a difficulty. With -1 even a
    // first score of 0 would pass, while a repeated score fails.
    int last = -1;
    for (std::size_t i = at + 1; i < at + 16; ++i) {
      // rfind with position 0 can match only at the very start, so this is a prefix test. It must
      // hold before substr(2) cuts "*x645" down to "645" for stoi.
      ASSERT_EQ(shown[i].rfind("*x", 0), 0u) << shown[i];
      int score = std::stoi(shown[i].substr(2));
      EXPECT_GT(score, last) << titles[group];
      last = score;
    }
  }
  // The first row of the easy group is its lowest score; the hell group ends with 645.
  EXPECT_EQ(shown[1], "*x1");
  EXPECT_EQ(shown.back(), "*x645");
}

TEST_F(CopyPrize, ARowsIconsStandSixtyApartEndingAtOneRightEdge) {
  openPrize(19);
  // 3 stars: two items; 20 stars: "0:91000006:2;0:1:20000;", the gold with 20000 on it.
  double right = -1;
  for (const engine::NodePtr& line : list()->container()->children()) {
    std::vector<const engine::Node*> row = icons(*line, 2);
    ASSERT_FALSE(row.empty());
    // The first line sets the edge, and every later line is compared with it, however many icons
    // it has.
    if (right < 0)
      right = row.back()->position().x;
    EXPECT_EQ(row.back()->position().x, right);
    // Written as i + 1 < size so that a row with a single icon simply has no gap to check.
    for (std::size_t i = 0; i + 1 < row.size(); ++i)
      EXPECT_EQ(row[i + 1]->position().x - row[i]->position().x, 60);
    for (const engine::Node* icon : row)
      EXPECT_EQ(icon->scaleX(), 0.6);
  }
  const engine::Node* last = bottomLine();
  // Makes sure the lowest line is the 20-star row before its icons are examined.
  ASSERT_EQ(leftColumn(*last), "*x20");
  std::vector<const engine::Node*> row = icons(*last, 2);
  ASSERT_EQ(row.size(), 2u);
  bool counted = false;
  // The amount may be any child of the second icon, so one label reading "x20000" is enough.
  for (const engine::NodePtr& part : row[1]->children()) {
    if (auto* label = dynamic_cast<engine::Label*>(part.get()))
      counted |= label->text() == "x20000";
  }
  EXPECT_TRUE(counted);
}

TEST_F(CopyPrize, TheCloseButtonTakesItOffAndSendsNothing) {
  openPrize(18);
  press(buttonOf(root(), 105));
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(requests(), std::vector<std::string>{});
  // While it was open the page took no touch; now its buttons answer again.
  press(buttonOf(pageRoot("activityCopyView"), 204));
  EXPECT_TRUE(overlay());
}

TEST_F(CopyPrize, WhileOpenThePageBeneathTakesNoTouch) {
  openPrize(18);
  // Button 201 opens copyRuleView when nothing covers the page, so the missing child shows that
  // the press did not get through.
  press(buttonOf(pageRoot("activityCopyView"), 201));
  EXPECT_EQ(nodeOf(hub)->childByName("copyRuleView"), nullptr);
}

TEST_F(CopyPrize, AnActivityWithoutAPrizeTableListsNothing) {
  open("18", "{id=18,count=1}", 18);
  // Calls the script's constructor directly with 12, without going through the page button. It
  // must still return a node and leave a log line rather than fail.
  Value made = state.invoke(state.global("copyPrize").table()->get("new"), {Value(12)}).first();
  ASSERT_TRUE(nodeOf(made));
  EXPECT_TRUE(state.log().contains("copyPrize: activity 12 has no prize table; the list is empty"));
}

// Rows of the test's own: no items, two currencies; items and no currency; both absent.
struct CopyPrizeRows : CopyPrize {
  // The inherited constructor takes the asset folder, so every CopyPrize helper works unchanged on
  // these tables.
  CopyPrizeRows() : CopyPrize(ARPG_TEST_FIXTURES "/dungeon_overlays") {}
};

TEST_F(CopyPrizeRows, ARewardOfZeroShowsNoIconOfItsKind) {
  openPrize(19);
  ASSERT_EQ(lines(), (std::vector<std::string>{"*x3", "*x6", "*x9"}));
  std::vector<std::size_t> counts;
  std::vector<const engine::Node*> nodes;
  for (const engine::NodePtr& n : list()->container()->children())
    nodes.push_back(n.get());
  std::stable_sort(nodes.begin(), nodes.end(), [](const engine::Node* x, const engine::Node* y) {
    return x->position().y > y->position().y;
  });
  for (const engine::Node* n : nodes)
    counts.push_back(icons(*n, 2).size());
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 2}));
  // The currency icons open their items' popup on a tap.
  const engine::Node* nine = nodes[2];
  // nodes is sorted from the top, so index 2 is the "*x9" line, and its first icon follows the
  // star and the number.
  engine::Node* icon = const_cast<engine::Node*>(icons(*nine, 2)[0]);
  engine::Node* button = nullptr;
  for (const engine::NodePtr& part : icon->children())
    if (dynamic_cast<engine::ControlButton*>(part.get()))
      button = part.get();
  ASSERT_TRUE(button);
  // The centre is computed in the button's own coordinates and then converted, because the
  // director is given a world position.
  director.tap(button->convertToWorldSpace(
      {button->contentSize().width / 2, button->contentSize().height / 2}));
  EXPECT_EQ(requests(), std::vector<std::string>{"showItemInfoTips(1)"});
}

}  // namespace
}  // namespace arpg::script::testing
