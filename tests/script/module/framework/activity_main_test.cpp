#include "script/module/framework/activity_main.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scroll_view.hpp"
#include "runtime/table.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/activity_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::TablePtr;
using runtime::Value;

constexpr const char* kRecords =
    "{id=1,team=12,count=3,flag=0};{id=2,warreserve=1};{id=15,value=3,count=\"1:0\"}";

struct Hub : ActivityFixture {
  Value hub;

  void SetUp() override {
    ActivityFixture::SetUp();
    recordingClass("dailyGet", {"afterDailyUpdate"});
    recordingClass("physicalGet", {"afterPhysicalUpate"});
    recordingClass("playerReturn", {});
    recordingClass("goldMetallurgy", {"afterUpdateTowerView"});
  }

  void open(const char* ids = "1:2:15", const char* records = kRecords, Value page = Value()) {
    hub = page.isNil() ? call("showActivityView", {Value(ids), Value(records)})
                       : call("showActivityView", {Value(ids), Value(records), page});
    ASSERT_TRUE(nodeOf(hub));
    place(hub);
  }
  // The hub's state; a hub that is gone or closed keeps none.
  std::shared_ptr<module::ActivityHub> hubState() { return module::hubOf(hub); }
  Value selectPageId() { return hubState()->selectPageId(); }
  engine::Node* cell(int id) { return hubCell(hub, id); }
  std::vector<double> listed() {
    std::vector<double> ids;
    for (auto& [id, node] : hubState()->cells())
      ids.push_back(id);
    return ids;
  }
  engine::Vec2 centreOf(int id) { return cell(id)->convertToWorldSpace({67.5, 32}); }
  bool shows(int id, int part) { return cell(id)->childByTag(10)->childByTag(part)->isVisible(); }
  // The layout's working root, child 1 of the loaded layout.
  engine::Node* root() { return nodeOf(hub.table()->get("_ccb"))->childByTag(1); }
  engine::Node* pageArea() { return root()->childByTag(2); }
};

TEST_F(Hub, OpensOnTheGivenPageWithTheListInOrderAndTheFirstEntryAtTheTop) {
  open("1:2:15:7:14");
  EXPECT_EQ(listed(), (std::vector<double>{1, 2, 15, 7, 14}));
  auto* list = dynamic_cast<engine::ScrollView*>(root()->childByTag(103));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->scrolledSize().height, 320);
  EXPECT_EQ(cell(2)->position().y, 192);
  EXPECT_EQ(list->contentOffset().y, list->minContainerOffset().y);
  // No page id: page 1, its entry selected.
  EXPECT_EQ(selectPageId(), Value(1));
  EXPECT_TRUE(shows(1, 100));
  EXPECT_FALSE(shows(1, 101));
  EXPECT_FALSE(shows(1, 103));
  EXPECT_FALSE(shows(2, 100));
  EXPECT_TRUE(shows(2, 101));
  EXPECT_EQ(calls, std::vector<std::string>{"dailyGet.new(12, 3, 0)"});
  EXPECT_EQ(pageArea()->children().size(), 1u);
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{});
}

TEST_F(Hub, ASecondShowReturnsTheOpenHubWithoutRebuildingIt) {
  open();
  engine::Node* firstCell = cell(2);
  engine::Node* page = pageArea()->children().at(0).get();
  Value again =
      call("showActivityView", {Value("1:2"), Value("{id=1,team=12,count=5,flag=1}"), Value(2)});
  EXPECT_EQ(nodeOf(again), nodeOf(hub));
  EXPECT_EQ(cell(2), firstCell);
  EXPECT_EQ(pageArea()->children().at(0).get(), page);
  EXPECT_EQ(calls, std::vector<std::string>{"dailyGet.new(12, 3, 0)"});
  EXPECT_EQ(model("defaultActivityId"), Value(2));
  EXPECT_EQ(model("allActs").table()->length(), 2u);
}

TEST_F(Hub, ReturningPlayerWithNothingToClaimLeavesTheList) {
  // Before the hub is built: it never lists 15.
  open("1:15:2", "{id=1,team=12,count=3,flag=0};{id=15,value=0}");
  EXPECT_EQ(listed(), (std::vector<double>{1, 2}));
  // While the hub is open, with the page the player chose by tap.
  state.invoke(state.global("activityModle").table()->get("onClose"), {});
  open("1:15:2", kRecords);
  director.tap(centreOf(2));
  calls.clear();
  call("updateActivity", {Value(15), Value("{id=15,value=0}")});
  EXPECT_EQ(listed(), (std::vector<double>{1, 2}));
  EXPECT_EQ(selectPageId(), Value(1));
  EXPECT_EQ(calls, std::vector<std::string>{"dailyGet.new(12, 3, 0)"});
  // With no record 15 the list is not touched.
  call("updateActivity", {Value(15), Value("")});
  EXPECT_EQ(listed(), (std::vector<double>{1, 2}));
}

TEST_F(Hub, ATapOnAnotherEntrySwitchesThePageAndTellsTheHost) {
  open();
  director.tap(centreOf(2));
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{"updateActivityMsg(2)"});
  EXPECT_EQ(selectPageId(), Value(2));
  EXPECT_TRUE(shows(2, 100));
  EXPECT_FALSE(shows(1, 100));
  EXPECT_TRUE(shows(1, 101));
  EXPECT_EQ(calls.back(), "physicalGet.new(1)");
  EXPECT_EQ(pageArea()->children().size(), 1u);
  EXPECT_TRUE(hubPage(hub, "dailyView").isNil());

  // The selected entry again, and a touch that wanders 16 px away and back: nothing.
  calls.clear();
  director.tap(centreOf(2));
  engine::Vec2 p = centreOf(1);
  director.touchBegan(1, p);
  director.touchMoved(1, {p.x, p.y + 16});
  director.touchEnded(1, p);
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{"updateActivityMsg(2)"});
  EXPECT_TRUE(calls.empty());
  // Exactly 15 px is still a tap.
  director.touchBegan(1, p);
  director.touchMoved(1, {p.x + 15, p.y});
  director.touchEnded(1, p);
  EXPECT_EQ(session.ui().requests().back(), "updateActivityMsg(1)");
}

TEST_F(Hub, AnAnswerRefreshesOnlyThePageShown) {
  open();
  call("updateActivity", {Value(1), Value("{id=1,team=12,count=4,flag=1}")});
  EXPECT_EQ(calls.back(), "dailyGet.afterDailyUpdate(12, 4, 1)");
  call("updateActivity", {Value(2), Value("{id=2,warreserve=2}")});
  EXPECT_EQ(calls.back(), "dailyGet.afterDailyUpdate(12, 4, 1)");
  // Without a record text the page takes the stored record.
  call("updateActivity", {Value(1), Value("")});
  EXPECT_EQ(calls.back(), "dailyGet.afterDailyUpdate(12, 4, 1)");
  EXPECT_EQ(calls.size(), 3u);
}

// A record text the parser refuses is no answer: nothing is stored and nothing shown is
// refreshed, not even from the stored record; its fault is one line.
TEST_F(Hub, ARefusedAnswerRefreshesNothingAndLogsItsFaultOnce) {
  struct Case {
    const char* ids;
    const char* records;
    int page;
    int answer;
    const char* text;
    const char* list;  // a record list beside the text, or none
  };
  const Case cases[] = {
      {"1:2", kRecords, 1, 1, "{id=1,team=12,count=4,flag=1", nullptr},
      {"1:2", kRecords, 2, 2, "{id=2,warreserve=1", nullptr},
      {"1:2", kRecords, 2, 2, "warreserve=1", "{id=2,warreserve=5}"},
      {"12", "", 12, 12, "{id=12,", nullptr},
      {"6:1", "{id=6,list=\"15\"}", 6, 6, "{id=6,list=\"15:16\"", nullptr},
      {"15:1", kRecords, 15, 15, "{id=15,value=0,", nullptr},
      // Without a record text, a record list that held nothing but refusals refreshes nothing.
      {"6:1", "{id=6,list=\"15\"}", 6, 6, "", "{id=6,list=\"15:16\""},
  };
  recordingClass("dimondGift", {"afterUpdateView"});
  for (const Case& c : cases) {
    open(c.ids, c.records, Value(c.page));
    auto overlay = engine::Layer::create();
    overlay->setName("metallurgyView");
    nodeOf(hub)->addChild(overlay);
    const std::size_t listed = hubState()->openIds().size();
    calls.clear();
    state.log().clear();
    if (c.list)
      call("updateActivity", {Value(c.answer), Value(c.text), Value(c.list)});
    else
      call("updateActivity", {Value(c.answer), Value(c.text)});
    EXPECT_TRUE(calls.empty()) << c.text << ": " << calls.front();
    EXPECT_TRUE(nodeOf(hub)->childByName("metallurgyView")) << c.text;
    const std::vector<std::string>& lines = state.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                              return l.rfind("strTotabel: not a record literal", 0) == 0;
                            }),
              1)
        << c.text;
    EXPECT_EQ(hubState()->openIds().size(), listed) << c.text;
    if (*c.text) {
      // A record list beside it is stored all the same.
      if (c.list) {
        EXPECT_EQ(model("allActsData").table()->get(2).table()->get("warreserve"), Value(5));
      }
      // The hub's own routing refuses it too.
      platform::callMethod(state, hub, "updateActiviybyId", {Value(c.answer), Value(c.text)});
      EXPECT_TRUE(calls.empty()) << c.text;
    }
    state.invoke(state.global("activityModle").table()->get("onClose"), {});
  }
}

TEST_F(Hub, AnExchangeAnswerReloadsItsRowsAndRemovesTheBlueprintOverlay) {
  open("6:1", "{id=6,list=\"15\"}", Value(6));
  auto overlay = engine::Layer::create();
  overlay->setName("metallurgyView");
  nodeOf(hub)->addChild(overlay);
  call("updateActivity", {Value(6), Value("{id=6,list=\"15:16\"}")});
  EXPECT_EQ(calls, (std::vector<std::string>{"goldMetallurgy.new()",
                                             "goldMetallurgy.afterUpdateTowerView()"}));
  EXPECT_EQ(nodeOf(hub)->childByName("metallurgyView"), nullptr);
}

TEST_F(Hub, ClosingEmptiesTheModelAndTheHubStillOnScreenReachesNothing) {
  open();
  engine::Node* close = root()->childByTag(100);
  director.tap(close->convertToWorldSpace({32, 32}));
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{"CloseActivitylayer()"});
  EXPECT_TRUE(model("activityMain").isNil());
  EXPECT_TRUE(model("allActsData").table()->empty());
  EXPECT_EQ(selectPageId(), Value(1));
  EXPECT_TRUE(hubPage(hub, "dailyView").isNil());
  // The host has not taken the hub off yet: touches and answers reach nothing.
  calls.clear();
  director.tap({137, 400});
  call("updateActivity", {Value(1), Value("{id=1,team=12,count=4,flag=1}")});
  EXPECT_TRUE(calls.empty());
  // The notice button closes as well and shows the notice picture.
  session.ui().clearRequests();
  open();
  engine::Node* notice = root()->childByTag(900);
  director.tap(notice->convertToWorldSpace({55, 24}));
  EXPECT_EQ(session.ui().requests(),
            (std::vector<std::string>{"CloseActivitylayer()", "shwoNoticeImg()"}));
  // The next open builds a new hub.
  Value old = hub;
  open();
  EXPECT_NE(nodeOf(hub), nodeOf(old));
}

TEST_F(Hub, AHubTheHostFreedIsRebuiltAndNeverRefreshed) {
  open();
  engine::Node* node = nodeOf(hub);
  node->removeFromParent();
  director.advance(0);
  ASSERT_EQ(nodeOf(hub), nullptr);
  calls.clear();
  call("updateActivity", {Value(1), Value("{id=1,team=12,count=4,flag=1}")});
  call("closeActivtiyViewById", {Value(2)});
  EXPECT_TRUE(calls.empty());
  hub = state.invoke(state.global("activityModle").table()->get("loadView"), {}).first();
  ASSERT_TRUE(nodeOf(hub));
  EXPECT_EQ(listed(), (std::vector<double>{1, 15}));
}

TEST_F(Hub, AChangeOfTheOpenListReturnsToTheDefaultPage) {
  open("1:2:7", kRecords, Value(2));
  EXPECT_EQ(calls, std::vector<std::string>{"physicalGet.new(1)"});
  director.tap(centreOf(7));
  // Activity 7 has its entry but no page.
  EXPECT_EQ(pageArea()->children().size(), 0u);
  call("closeActivtiyViewById", {Value(2)});
  EXPECT_EQ(listed(), (std::vector<double>{1, 7}));
  EXPECT_EQ(selectPageId(), Value(2));
  EXPECT_EQ(calls.back(), "physicalGet.new(1)");
  // No entry is drawn selected, and each shows its own dot: today not signed, nothing on 7.
  EXPECT_FALSE(shows(1, 100));
  EXPECT_FALSE(shows(7, 100));
  EXPECT_TRUE(shows(1, 103));
  EXPECT_FALSE(shows(7, 103));
}

TEST_F(Hub, TheSelectedEntryNeverShowsItsDot) {
  // Today not signed (record 1 flag 0), a returning player with rewards (record 15 value 3).
  open();
  EXPECT_FALSE(shows(1, 103));
  EXPECT_TRUE(shows(15, 103));
  director.tap(centreOf(15));
  EXPECT_TRUE(shows(1, 103));
  EXPECT_FALSE(shows(15, 103));
  // A signed day has no dot.
  call("updateActivity", {Value(1), Value("{id=1,team=12,count=4,flag=1}")});
  director.tap(centreOf(2));
  EXPECT_FALSE(shows(1, 103));
  EXPECT_TRUE(shows(15, 103));
}

// Which refresh an answer of the server reaches: the page shown, or the overlay above it.
TEST_F(Hub, AnAnswerIsRoutedToThePageOrOverlayOfItsActivity) {
  struct Case {
    int shown;
    const char* overlay;  // a hub child of this name stands above the page, or none
    int answer;
    const char* refresh;  // the one call expected, or none
  };
  const Case cases[] = {
      {136, nullptr, 11, "coinGift.afterUpdateView()"},
      {136, nullptr, 136, nullptr},
      {12, nullptr, 12, "dimondGift.afterUpdateView()"},
      {18, nullptr, 18, "activityCopy.afterUpdateView()"},
      {18, "copySortView", 18, "copySortView.afterUpdateData()"},
      {130, "copySortView", 19, "copySortView.afterUpdateData()"},
      {132, nullptr, 132, nullptr},
      {132, "weekCardView", 132, "weekCardView.afterUpdateWeekView()"},
      {101, nullptr, 101, "accumulateCharge.afterUpdateStarView()"},
      {101, nullptr, 102, "accumulateCharge.afterUpdateStarView()"},
      {4, nullptr, 5, "practicePlace.afterShowView(5)"},
      {4, nullptr, 10, nullptr},
      {129, nullptr, 129, "monthCard.afterUpdateMonthView()"},
      {8, nullptr, 131, "getStar.afterUpdateStarView()"},
      {8, nullptr, 7, nullptr},
      {8, nullptr, 99999, nullptr},
  };
  recordingClass("coinGift", {"afterUpdateView"});
  recordingClass("dimondGift", {"afterUpdateView"});
  recordingClass("activityCopy", {"afterUpdateView"});
  recordingClass("weekCard", {});
  recordingClass("accumulateCharge", {"afterUpdateStarView"});
  recordingClass("practicePlace", {"afterShowView"});
  recordingClass("monthCard", {"afterUpdateMonthView"});
  recordingClass("getStar", {"afterUpdateStarView"});
  recordingClass("copySortView", {"afterUpdateData"});
  recordingClass("weekCardView", {"afterUpdateWeekView"});
  for (const Case& c : cases) {
    std::string shown = std::to_string(c.shown);
    open(shown.c_str(), "", Value(c.shown));
    if (c.overlay) {
      Value o = state.invoke(state.global(c.overlay).table()->get("new"), {}).first();
      nodeOf(hub)->addChild(platform::nodePtrOf(o), 1, c.overlay);
    }
    calls.clear();
    std::string answer = "{id=" + std::to_string(c.answer) + "}";
    call("updateActivity", {Value(c.answer), Value(answer)});
    std::vector<std::string> expected;
    if (c.refresh)
      expected.push_back(c.refresh);
    EXPECT_EQ(calls, expected) << c.shown << " answered by " << c.answer;
    state.invoke(state.global("activityModle").table()->get("onClose"), {});
  }
}

}  // namespace
}  // namespace arpg::script::testing
