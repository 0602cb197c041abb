/*
 * Opens the activity hub from record literals, finds a page's rows by name and tag in the engine's
 * node tree, and compares what they show and the requests their buttons send with expected
 * strings. Opening empties the request list, so what a case reads afterwards comes from its own
 * presses and answers. Presses are taps at world positions; answers go in through updateActivity
 * or straight into the model. The last tests skip the hub and draw single rows on a loaded cell
 * layout.
 */
#include "script/module/pages/threshold_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "engine/table_view.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/pages/threshold_rows.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/activity_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

// The shipped tables: activity 102 is of catalogue type 2 (its rows: Type 4, period 1, nineteen
// thresholds from 1000 to 300000), 101 of type 1 and 103 of type 3, whose row types the shipped
// festival_3_activities does not hold; star rows of 8 need 6, 12, 18 ... stars, the rows of 9 are
// days 1 to 7 and the rebate amounts of 131 are 6, 30, 98, 198, 328, 648.
struct ThresholdPage : ActivityFixture {
  Value hub;

  // The hub gets a second entry, 1, so a test can switch away from the page. The requests made
  // while opening are dropped last, after place, so they cannot mix with those of a press.
  void open(int page, const std::string& records) {
    hub = call("showActivityView", {Value(std::to_string(page) + ":1"),
                                    Value(records + ";{id=1,team=1,count=1,flag=1}"), Value(page)});
    ASSERT_TRUE(nodeOf(hub));
    place(hub);
    session.ui().clearRequests();
  }
  void close() { state.invoke(state.global("activityModle").table()->get("onClose"), {}); }
  Value page(const char* slot) { return hubPage(hub, slot); }
  engine::Node* root(const char* slot) {
    Value p = page(slot);
    engine::Node* layout = nodeOf(p.table() ? p.table()->get("_ccb") : Value());
    return layout ? layout->childByTag(1) : nullptr;
  }
  engine::TableView* table(const char* slot) {
    return dynamic_cast<engine::TableView*>(root(slot)->childByName("rows"));
  }
  // The working root of the row at `index` (from 1), while it is in view.
  engine::Node* row(const char* slot, std::size_t index) {
    // Cells count from 0, so row 1 is cell 0. A cell with two rows in it counts as no row and
    // prints as none, so a redraw that left the old row behind fails its case.
    engine::TableViewCell* cell = table(slot)->cellAt(index - 1);
    if (!cell || cell->children().size() != 1)
      return nullptr;
    return cell->children()[0]->childByTag(1);
  }
  static std::string text(engine::Node* row, int tag) {
    auto* l = dynamic_cast<engine::Label*>(row->childByTag(tag));
    return l ? l->text() : "?";
  }
  // A row as a case writes it: its progress, its words and its button or mark.
  static std::string shown(engine::Node* r) {
    if (!r)
      return "none";
    auto* button = r->childByName("claim");
    auto* b = dynamic_cast<engine::ControlButton*>(button);
    // The mark of tag 105 outranks the button: when both are visible the row reads as claimed. A
    // missing button and an invisible one both read as hidden.
    std::string state = r->childByTag(105)->isVisible() ? "claimed"
                        : !b || !b->isVisible()         ? "hidden"
                        : b->isEnabled()                ? "enabled"
                                                        : "disabled";
    std::string words = r->childByTag(106)->isVisible() ? text(r, 106) : "-";
    return text(r, 104) + " " + words + " " + state;
  }
  // The point (65, 26) is in the button's own space and becomes a world position for the tap. The
  // row must be in view, since otherwise it has no node.
  void press(const char* slot, std::size_t index) {
    engine::Node* b = row(slot, index)->childByName("claim");
    director.tap(b->convertToWorldSpace({65, 26}));
  }
};

TEST_F(ThresholdPage, EachPageShowsItsRowsAsItsRecordsSay) {
  struct Case {
    int page;
    const char* slot;
    std::string records;
    std::size_t rows;
    std::vector<std::string> firstRows;  // the rows in view, from the top
  };
  // With count 2500 the thresholds 1000 and 2000 are reached and 3000 is not, so two buttons are
  // enabled. The rebate list's order does not matter: 6 is claimed in row 1, 30 waits in row 2,
  // and 98, absent from the list, offers the recharge with 0/1.
  const Case cases[] = {
      {102,
       "accumulateView",
       "{id=102,count=2500,stage=1}",
       19,
       {"2500/1000 领取 enabled", "2500/2000 领取 enabled", "2500/3000 领取 disabled"}},
      // The second flag claims the second row, whatever its threshold.
      {102,
       "accumulateView",
       "{id=102,count=500,stage=1,award=\"0:1\"}",
       19,
       {"500/1000 领取 disabled", "500/2000 - claimed", "500/3000 领取 disabled"}},
      {102, "accumulateView", "{id=102,count=2500,stage=2}", 0, {}},
      {101, "accumulateView", "{id=101,count=5000,stage=1}", 0, {}},
      {103, "accumulateView", "{id=103,count=5000,stage=1}", 0, {}},
      // Star flags are numbered by the stars a row needs: flag 12 claims the second row.
      {8,
       "getStarView",
       "{id=8,count=14,award=\"0:0:0:0:0:0:0:0:0:0:0:1\"}",
       18,
       {"14/6 领取 enabled", "14/12 - claimed", "14/18 领取 disabled"}},
      {131,
       "getStarView",
       "{id=131,list=\"{money=30,award=0}:{money=6,award=1}\"}",
       6,
       {"1/1 - claimed", "1/1 领取 enabled", "0/1 立即充值 enabled"}},
      {131,
       "getStarView",
       "{id=131}",
       6,
       {"0/1 立即充值 enabled", "0/1 立即充值 enabled", "0/1 立即充值 enabled"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    open(c.page, c.records);
    ASSERT_TRUE(table(c.slot));
    EXPECT_EQ(table(c.slot)->cellCount(), c.rows);
    std::vector<std::string> rows;
    for (std::size_t i = 1; i <= c.firstRows.size(); ++i)
      rows.push_back(shown(row(c.slot, i)));
    EXPECT_EQ(rows, c.firstRows);
    EXPECT_FALSE(root(c.slot)->childByTag(103)->isVisible());
    close();
  }
}

// Both records have the same count and stage, so the parts of tags 200 and 201 differ through the
// activity alone. The 1000 in the title is the row's threshold.
TEST_F(ThresholdPage, TheRowsOfTheLimitedPageShowTheirLimitAndTitle) {
  open(102, "{id=102,count=2500,stage=1}");
  engine::Node* r = row("accumulateView", 1);
  EXPECT_EQ(text(r, 100), "累计消费1000钻石");
  EXPECT_TRUE(r->childByTag(201)->isVisible());
  EXPECT_TRUE(r->childByTag(200)->isVisible());
  close();
  open(1201, "{id=1201,count=2500,stage=1}");
  r = row("accumulateView", 1);
  EXPECT_FALSE(r->childByTag(201)->isVisible());
  EXPECT_FALSE(r->childByTag(200)->isVisible());
}

TEST_F(ThresholdPage, APressSendsTheClaimOfItsPageOnceUntilAnotherRowIsPressed) {
  struct Case {
    int page;
    const char* slot;
    std::string records;
    std::size_t index;
    std::vector<std::string> requests;
  };
  // The last argument of a claim depends on the page: 102 sends the row's position 2, 8 sends the
  // 12 stars row 2 needs, 131 sends the amount 30. Row 3 of the rebate page, amount 98, has no
  // recharge in the list and opens the charge view instead.
  const Case cases[] = {
      {102,
       "accumulateView",
       "{id=102,count=2500,stage=1}",
       2,
       {"showRwardTips(\"0:74000001:25;0:73000001:25;0:20000034:2;0:2:200;\")",
        "ReqActivityReward(102, 102, 2)"}},
      {8, "getStarView", "{id=8,count=14}", 2, {"ReqActivityReward(8, 8, 12)"}},
      {9, "getStarView", "{id=9}", 3, {"ReqActivityReward(9, 9, 3)"}},
      // The rebate row of 30, recharged and not claimed: its entries without their class.
      {131,
       "getStarView",
       "{id=131,list=\"{money=30,award=0}\"}",
       2,
       {"showRwardTips(\"0:1:10000;0:72000001:15;0:73000001:15;\")",
        "ReqActivityReward(131, 131, 30)"}},
      {131, "getStarView", "{id=131,list=\"{money=30,award=0}\"}", 3, {"openChargeView(131)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    open(c.page, c.records);
    press(c.slot, c.index);
    EXPECT_EQ(session.ui().requests(), c.requests);
    session.ui().clearRequests();
    // The page remembers the row pressed last and ignores a second press on it, even though the
    // first claim has had no answer.
    press(c.slot, c.index);
    EXPECT_EQ(session.ui().requests(), std::vector<std::string>{}) << "pressed twice";
    // No case tests row 1, so this press makes another row the last one pressed and frees the
    // tested row again.
    press(c.slot, 1);
    press(c.slot, c.index);
    EXPECT_FALSE(session.ui().requests().empty()) << "pressed again after another row";
    close();
  }
}

// The page of 102 takes its dates from the record's bTime and eTime, the page of 9 from btime and
// etime in activityDelayTime, and 8 keeps the box hidden although that text has times for it.
TEST_F(ThresholdPage, TheDateBoxShowsTheActivitysDaysUnlessBothAreNone) {
  struct Case {
    std::string records;
    std::string times;
    int page;
    const char* slot;
    bool shown;
    const char* dates;
  };
  // The dates are days at UTC+8: the end 1436486399 is 2015-07-09 23:59:59 UTC, which is 07:59:59
  // on the 10th there, hence 2015.07.10. A single 0 is still drawn, as 1970.01.01.
  const Case cases[] = {
      {"{id=102,stage=1,bTime=1435881600,eTime=1436486399}", "", 102, "accumulateView", true,
       "2015.07.03-2015.07.10"},
      {"{id=102,stage=1,bTime=0,eTime=0}", "", 102, "accumulateView", false, nullptr},
      {"{id=102,stage=1,bTime=0,eTime=1436486399}", "", 102, "accumulateView", true,
       "1970.01.01-2015.07.10"},
      {"{id=9}", "{id=9,btime=1435881600,etime=1436486399}", 9, "getStarView", true,
       "2015.07.03-2015.07.10"},
      {"{id=8,count=1}", "{id=8,btime=1435881600,etime=1436486399}", 8, "getStarView", false,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    session.ui().readouts.activityDelayTime = c.times;
    open(c.page, c.records);
    engine::Node* box = root(c.slot)->childByTag(2);
    EXPECT_EQ(box->isVisible(), c.shown);
    if (c.dates) {
      EXPECT_EQ(text(box, 102), c.dates);
    }
    close();
  }
}

TEST_F(ThresholdPage, TheAccumulateRefreshRedrawsEveryRowAndTheStarRefreshOnlyThePressedOne) {
  open(102, "{id=102,count=2500,stage=1}");
  call("updateActivity", {Value(102), Value("{id=102,count=2500,stage=1,award=\"1:0:1\"}")});
  EXPECT_EQ(shown(row("accumulateView", 1)), "2500/1000 - claimed");
  EXPECT_EQ(shown(row("accumulateView", 3)), "2500/3000 - claimed");
  close();

  open(8, "{id=8,count=14}");
  // No press since the build: an answer redraws nothing.
  engine::Node* first = row("getStarView", 1);
  // Flag 6 would claim the first row, which needs 6 stars, if that row were drawn again. The same
  // node with its old button shows that it was not.
  call("updateActivity", {Value(8), Value("{id=8,count=14,award=\"0:0:0:0:0:1\"}")});
  EXPECT_EQ(row("getStarView", 1), first);
  EXPECT_EQ(shown(first), "14/6 领取 enabled");
  press("getStarView", 2);
  // An answer for 9 while the page of 8 is shown redraws its row pressed last from 8's records.
  module::updateActivityData(state, "{id=8,count=14,award=\"0:0:0:0:0:0:0:0:0:0:0:1\"}");
  // The records of 8 were changed in the model without a refresh, so it is this answer that brings
  // the claim into row 2, although it names 9.
  call("updateActivity", {Value(9), Value("{id=9}")});
  EXPECT_EQ(shown(row("getStarView", 2)), "14/12 - claimed");
  EXPECT_EQ(shown(row("getStarView", 1)), "14/6 领取 enabled");
}

// A redraw that added to a cell instead of replacing its row would leave three rows there after
// the build and two answers. The four icons guard the inside of a row likewise.
TEST_F(ThresholdPage, TheSameAnswerTwiceLeavesOneRowInEachCell) {
  open(102, "{id=102,count=2500,stage=1}");
  for (int i = 0; i < 2; ++i)
    call("updateActivity", {Value(102), Value("{id=102,count=2500,stage=1}")});
  for (std::size_t i = 0; i < 3; ++i) {
    engine::TableViewCell* cell = table("accumulateView")->cellAt(i);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->children().size(), 1u);
    EXPECT_EQ(row("accumulateView", i + 1)->childByTag(2)->children().size(), 4u);
  }
}

TEST_F(ThresholdPage, APageRefreshedAfterTheHubReplacedItTouchesNothing) {
  open(102, "{id=102,count=2500,stage=1}");
  Value old = page("accumulateView");
  engine::Node* entry1 = hubCell(hub, 1);
  director.tap(entry1->convertToWorldSpace({67.5, 32}));
  director.advance(0);
  ASSERT_FALSE(nodeOf(old));
  session.ui().clearRequests();
  state.log().clear();
  call("updateActivity", {Value(102), Value("{id=102,count=9000,stage=1}")});
  // Calls the refresh on the old page itself, whose script table outlives its node, so the lost
  // node is met even if the answer above never reaches that page.
  platform::callMethod(state, old, "afterUpdateStarView", {});
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{});
  EXPECT_FALSE(state.log().contains("error"));
}

// Rows drawn on their own, for what the shipped tables do not hold.
struct ThresholdRowDrawing : ActivityFixture {
  // The shared pointer to the tag 1 child keeps it alive when the loaded layout around it is
  // released on return.
  engine::NodePtr cell() {
    engine::LayoutLoader::Result r =
        director.layouts().loadFile("ui_ccbi/mav_Activity_new_getstarCell.ccbi", nullptr);
    EXPECT_TRUE(r.root);
    return r.root->childByTag(1)->shared_from_this();
  }
};

TEST_F(ThresholdRowDrawing, ADailyRechargeRowFollowsTheBridgesState) {
  module::ThresholdPageKind kind;
  ASSERT_TRUE(module::thresholdPageKind(module::ThresholdFamily::Accumulate, 103, 3, kind));
  struct Case {
    double state;
    std::string shown;
  };
  const Case cases[] = {{0, "0/30 领取 enabled"},
                        {1, "0/30 - claimed"},
                        {2, "0/30 领取 disabled"},
                        // Any other state leaves the row as the layout has it.
                        {7, "0/30 领取 enabled"}};
  for (const Case& c : cases) {
    session.ui().readouts.dailyChargeRewardStateOf[30] = c.state;
    // A new cell for each state: on a reused one, state 7 would show the disabled button state 2
    // left behind, not the layout's own look.
    engine::NodePtr root = cell();
    module::drawThresholdRow(state, kind, 103, {1, 30, "0:1:100;", "每日充值30元"}, *root);
    EXPECT_EQ(ThresholdPage::shown(root.get()), c.shown) << c.state;
  }
}

TEST_F(ThresholdRowDrawing, ARewardTextWithBlanksAndWithoutItsLastSeparatorGivesEveryIcon) {
  struct Case {
    module::ThresholdFamily family;
    int id;
    int type;
    const char* items;
  };
  // An accumulate entry has three fields, a star entry four. Both texts hold two entries and end
  // without a semicolon, so a parser that waits for the last separator would give one icon.
  const Case cases[] = {
      {module::ThresholdFamily::Accumulate, 102, 2, " 0 : 1 : 300 ;0:2:5"},
      {module::ThresholdFamily::Star, 9, 0, "0:0:1:300; 0 : 0 : 2 : 5 "},
  };
  for (const Case& c : cases) {
    module::ThresholdPageKind kind;
    ASSERT_TRUE(module::thresholdPageKind(c.family, c.id, c.type, kind));
    engine::NodePtr root = cell();
    module::drawThresholdRow(state, kind, c.id, {1, 100, c.items, "t"}, *root);
    engine::Node* area = root->childByTag(2);
    ASSERT_EQ(area->children().size(), 2u) << c.items;
    for (const engine::NodePtr& icon : area->children()) {
      EXPECT_EQ(icon->scaleX(), 0.7);
      EXPECT_EQ(icon->anchorPoint().x, 0);
    }
  }
}

}  // namespace
}  // namespace arpg::script::testing
