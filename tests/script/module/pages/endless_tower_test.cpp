#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/table_view.hpp"
#include "runtime/script_error.hpp"
#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

constexpr const char* kSlot = "endlessTowerView";
constexpr const char* kClaimed = "已领取";
constexpr const char* kClaim = "领取";

struct Tower : PageFixture {
  void openTower(const std::string& record) { open("1:3", record, 3); }
  engine::Node* root() { return pageRoot(kSlot); }
  engine::TableView* table() {
    return root() ? dynamic_cast<engine::TableView*>(root()->childByTag(10)) : nullptr;
  }
  // The working root of the row at `floor` (from 1), scrolled into view first.
  engine::Node* row(int floor) {
    engine::TableView* t = table();
    if (!t)
      return nullptr;
    if (engine::TableViewCell* shown = t->cellAt(static_cast<std::size_t>(floor - 1)))
      return shown->children().empty() ? nullptr : rootOf(shown->children().front().get());
    double y = t->minContainerOffset().y + 120.0 * (floor - 1);
    t->setContentOffset({0, y > 0 ? 0 : y});
    engine::TableViewCell* cell = t->cellAt(static_cast<std::size_t>(floor - 1));
    return cell && !cell->children().empty() ? rootOf(cell->children().front().get()) : nullptr;
  }
  // The claim button carries the row's index as its tag, which the label of row 1 carries too.
  engine::ControlButton* claim(int floor) {
    engine::Node* r = row(floor);
    for (const auto& child : r ? r->children() : std::vector<engine::NodePtr>{}) {
      auto* b = dynamic_cast<engine::ControlButton*>(child.get());
      if (b && b->tag() == floor)
        return b;
    }
    return nullptr;
  }
  // What row `floor` shows: its button words, and "+" when its button is enabled.
  std::string rowState(int floor) {
    engine::ControlButton* b = claim(floor);
    if (!b)
      return "<no row>";
    return textOf(row(floor), 14) + (b->isEnabled() ? "+" : "");
  }
};

TEST_F(Tower, TheRecordStageChoosesTheHighestLowerStageThatHasRows) {
  struct Case {
    int stage;
    const char* firstReward;  // the popup of floor 1, or none for an empty table
  };
  const Case cases[] = {
      {1, "0:2:5;"},
      {2, "0:2:5;"},
      {3, "0:2:5;0:1:5000;"},
      {4, "0:2:10;0:1:20000;"},
      {7, "0:2:10;0:1:20000;"},
      {8, "0:2:20;0:1:50000;"},
      {12, "0:2:20;0:1:50000;"},
      {0, nullptr},
      {-2, nullptr},
  };
  for (const Case& c : cases) {
    openTower("{id=3,stage=" + std::to_string(c.stage) + ",flags=10,max=12}");
    ASSERT_TRUE(table()) << c.stage;
    EXPECT_EQ(textOf(root(), 103), "历史最高层数:12层") << c.stage;
    EXPECT_TRUE(textOf(root(), 102).starts_with("每日00:00前突破")) << c.stage;
    if (!c.firstReward) {
      EXPECT_EQ(table()->cellCount(), 0u) << c.stage;
    } else {
      EXPECT_EQ(table()->cellCount(), 10u) << c.stage;
      press(claim(1));
      EXPECT_EQ(requests(),
                (std::vector<std::string>{"showRwardTips(\"" + std::string(c.firstReward) + "\")",
                                          "ReqActivityReward(3, 3, 1)"}))
          << c.stage;
    }
    close();
  }
}

TEST_F(Tower, TheTableTakesThePlaceholdersPlaceAndHidesIt) {
  openTower("{id=3,stage=1,flags=0,max=0}");
  engine::Node* placeholder = root()->childByTag(100);
  ASSERT_TRUE(placeholder && table());
  EXPECT_FALSE(placeholder->isVisible());
  EXPECT_EQ(table()->viewSize().width, placeholder->contentSize().width);
  EXPECT_EQ(table()->viewSize().height, placeholder->contentSize().height);
  EXPECT_EQ(table()->position().x, placeholder->position().x);
  EXPECT_EQ(table()->position().y, placeholder->position().y);
  // The first floor stands at the top of the view, and four floors fit in it.
  EXPECT_TRUE(table()->cellAt(3));
  EXPECT_FALSE(table()->cellAt(4));
  EXPECT_EQ(table()->contentOffset().y, table()->minContainerOffset().y);
}

TEST_F(Tower, EachRowShowsItsClaimStateFromTheFlagsAndTheFloorsBrokenThrough) {
  struct Case {
    const char* record;
    std::vector<std::string> rows;  // floors 1 to 10
    const char* label3;             // the label of floor 3
  };
  const std::string c = kClaimed, u = kClaim, e = std::string(kClaim) + "+";
  const Case cases[] = {
      {"{id=3,stage=1,flags=5,max=7,award=\"1:1:0:0:0:0:0:0:0:0\"}",
       {c, c, e, e, e, u, u, u, u, u},
       "需突破记录3层，已突破5层"},
      {"{id=3,stage=1,flags=0,max=0}", {u, u, u, u, u, u, u, u, u, u}, "需突破记录3层，已突破0层"},
      {"{id=3,stage=1,flags=-4,max=0,award=\"\"}",
       {u, u, u, u, u, u, u, u, u, u},
       "需突破记录3层，已突破0层"},
      // A claimed floor above the floors broken through is still drawn claimed.
      {"{id=3,stage=1,flags=2,max=9,award=\"0:0:0:1\"}",
       {e, e, u, c, u, u, u, u, u, u},
       "需突破记录3层，已突破2层"},
      {"{id=3,stage=1,flags=10,max=10,award=\"1:1:1:1:1:1:1:1:1:1\"}",
       {c, c, c, c, c, c, c, c, c, c},
       "需突破记录3层，已突破10层"},
  };
  for (const Case& k : cases) {
    openTower(k.record);
    std::vector<std::string> shown;
    for (int floor = 1; floor <= 10; ++floor)
      shown.push_back(rowState(floor));
    EXPECT_EQ(shown, k.rows) << k.record;
    EXPECT_EQ(textOf(row(3), 1), k.label3) << k.record;
    close();
  }
}

TEST_F(Tower, ARowShowsItsRewardsAsIconsInAStrip) {
  openTower("{id=3,stage=3,flags=0,max=0}");
  engine::Node* area = row(1)->childByTag(2);
  ASSERT_TRUE(area);
  ASSERT_EQ(area->children().size(), 1u);
  engine::Node* strip = area->children().front().get();
  EXPECT_EQ(strip->contentSize().width, 216);
  EXPECT_EQ(strip->contentSize().height, 76);
  ASSERT_EQ(strip->children().size(), 2u);
  engine::Node* first = strip->children()[0].get();
  engine::Node* second = strip->children()[1].get();
  EXPECT_EQ(first->scaleX(), 0.7);
  EXPECT_EQ(first->anchorPoint().x, 0);
  EXPECT_EQ(first->anchorPoint().y, 0.5);
  EXPECT_EQ(first->position().x, 5);
  EXPECT_EQ(first->position().y, 38);
  EXPECT_DOUBLE_EQ(second->position().x, 5 + 0.8 * second->contentSize().width);
}

TEST_F(Tower, APressClaimsOnceUntilAnotherRowIsPressed) {
  openTower("{id=3,stage=1,flags=5,max=5}");
  press(claim(3));
  press(claim(3));
  EXPECT_EQ(requests(),
            (std::vector<std::string>{"showRwardTips(\"0:2:5;\")", "ReqActivityReward(3, 3, 3)"}));
  session.ui().clearRequests();
  press(claim(4));
  press(claim(3));
  EXPECT_EQ(requests(),
            (std::vector<std::string>{"showRwardTips(\"0:2:5;\")", "ReqActivityReward(3, 3, 4)",
                                      "showRwardTips(\"0:2:5;\")", "ReqActivityReward(3, 3, 3)"}));
  // A floor not yet reached has its button disabled: its press sends nothing.
  session.ui().clearRequests();
  press(claim(6));
  EXPECT_TRUE(requests().empty());
}

TEST_F(Tower, AnAnswerRedrawsOnlyTheRowPressedLast) {
  openTower("{id=3,stage=1,flags=5,max=5}");
  engine::Node* first = row(1);
  // An answer before any press redraws nothing.
  call("updateActivity", {Value(3), Value("{id=3,stage=1,flags=5,max=5,award=\"1:1:1\"}")});
  EXPECT_EQ(row(1), first);
  EXPECT_EQ(rowState(3), std::string(kClaim) + "+");
  // A press, then the answer that the claim was accepted.
  call("updateActivity", {Value(3), Value("{id=3,stage=1,flags=5,max=5}")});
  press(claim(3));
  engine::Node* second = row(2);
  call("updateActivity", {Value(3), Value("{id=3,stage=9,flags=9,max=20,award=\"0:0:1:1:1\"}")});
  EXPECT_EQ(rowState(3), kClaimed);
  EXPECT_EQ(row(2), second);
  // The same answer again replaces the row; the cell never holds two.
  call("updateActivity", {Value(3), Value("{id=3,stage=9,flags=9,max=20,award=\"0:0:1:1:1\"}")});
  EXPECT_EQ(table()->cellAt(2)->children().size(), 1u);
  EXPECT_EQ(rowState(3), kClaimed);
  EXPECT_EQ(rowState(4), std::string(kClaim) + "+");
  // The header, the floors and the stage stay as they were built.
  EXPECT_EQ(textOf(root(), 103), "历史最高层数:5层");
  EXPECT_EQ(textOf(row(3), 1), "需突破记录3层，已突破5层");
  // The table stands once.
  int tables = 0;
  for (const auto& child : root()->children())
    tables += child->tag() == 10;
  EXPECT_EQ(tables, 1);
}

TEST_F(Tower, ARowScrolledOutAndBackShowsTheNewestRecord) {
  openTower("{id=3,stage=1,flags=10,max=10}");
  EXPECT_EQ(rowState(1), std::string(kClaim) + "+");
  row(10);
  ASSERT_EQ(table()->cellAt(0), nullptr);
  call("updateActivity", {Value(3), Value("{id=3,stage=1,flags=10,max=10,award=\"1\"}")});
  EXPECT_EQ(rowState(1), kClaimed);
}

TEST_F(Tower, ARowThatFailsWhileThePlayerDragsTheListIsALineAndTheDragGoesOn) {
  openTower("{id=3,stage=1,flags=5,max=5}");
  // From now on every row the list asks for fails, as a broken row class would.
  state.global("endlessListView")
      .table()
      ->set("new", Value(runtime::makeFunction(
                       "broken.new", [](runtime::State&, runtime::Args) -> runtime::ValueList {
                         throw runtime::ScriptError("the row cannot be built");
                       })));
  state.log().clear();
  engine::Vec2 at = table()->convertToWorldSpace({100, 100});
  EXPECT_NO_THROW({
    director.touchBegan(1, at);
    director.touchMoved(1, {at.x, at.y + 130});
    director.touchEnded(1, {at.x, at.y + 130});
  });
  // One line for each row that came into view, and no row in its place.
  ASSERT_FALSE(state.log().lines().empty());
  for (const std::string& line : state.log().lines())
    EXPECT_EQ(line, "error in endlessTower row: the row cannot be built");
  EXPECT_EQ(table()->cellAt(4), nullptr);
  // The rows drawn before stay, and a press on one still claims.
  press(claim(3));
  EXPECT_EQ(requests(),
            (std::vector<std::string>{"showRwardTips(\"0:2:5;\")", "ReqActivityReward(3, 3, 3)"}));
}

TEST_F(Tower, ATowerPageNoLongerShownIsNeverRefreshedAndTouchesNothing) {
  openTower("{id=3,stage=1,flags=5,max=5}");
  Value tower = page(kSlot);
  press(claim(3));
  // The hub switches to the sign-in page: the tower page is gone.
  state.invoke(hub.table()->get("updateActivity"), {hub, Value(1)});
  EXPECT_TRUE(page(kSlot).isNil());
  director.advance(0);
  EXPECT_EQ(nodeOf(tower), nullptr);
  session.ui().clearRequests();
  call("updateActivity", {Value(3), Value("{id=3,stage=1,flags=5,max=5,award=\"0:0:1\"}")});
  // Called by anyone on the removed page, the refresh reaches nothing.
  state.invoke(tower.table()->get("afterUpdateTowerView"), {tower});
  EXPECT_TRUE(requests().empty());
}

}  // namespace
}  // namespace arpg::script::testing
