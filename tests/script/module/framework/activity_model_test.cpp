/*
 * Drives the global activityModle table through its own functions and checks the fields those
 * calls leave behind. Each test gets a new session in which the module is loaded and the log then
 * cleared, so log checks see only what the test caused. Input goes in as the raw texts the
 * functions parse; results are read back from the table, mostly as the open ids or as the keys of
 * a field. Order matters within a test, because record loads, deletions and inserts work on the
 * open list an earlier call has set.
 */
#include "script/module/framework/activity_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::Table;
using runtime::TablePtr;
using runtime::Value;

struct ActivityModelTest : ::testing::Test {
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the helpers can take the global
    // table as present.
    ASSERT_TRUE(s.load("script/module/activityModle"));
    s.log().clear();
  }

  TablePtr model() { return s.global("activityModle").table(); }
  // Looks the table up afresh each time, because a function may put a new table in the field; a
  // pointer kept from before would go on showing the old content.
  TablePtr field(const char* name) { return model()->get(name).table(); }
  // Calls the model's function `name` as the host does: a field of the record, without an object.
  void call(const char* name, std::initializer_list<Value> args) {
    Value fn = model()->get(name);
    // The assertion leaves only this helper: with a missing function the test is marked failed but
    // runs on to its later checks.
    ASSERT_TRUE(fn.isFunction()) << name;
    s.invoke(fn, args);
  }
  std::vector<std::string> openIds() {
    std::vector<std::string> ids;
    // Every entry is turned into text here, so the result cannot tell an id kept as a number from
    // one kept as a text; the test about that asks isText itself.
    for (const Value& v : field("allActs")->array())
      ids.push_back(runtime::toText(v));
    return ids;
  }
  std::vector<double> keys(const char* name) {
    std::vector<double> out;
    // Keys come in the order forEach visits them, and the comparisons depend on it: the item test
    // expects 51101000 before 6, which is not sorted order.
    field(name)->forEach([&](const Value& k, const Value&) { out.push_back(k.number()); });
    return out;
  }

  TestSession t;
  // Refers into t, so t must stay declared above it: members are initialised in declaration order.
  runtime::State& s = t.state();
};

TEST_F(ActivityModelTest, StartsWithEveryFieldAtItsFirstValue) {
  TablePtr m = model();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->get("defaultActivityId").isNil());
  for (const char* name :
       {"allActs", "allActsData", "allAcTime", "allItemInfo", "sDayInfo", "discountShopConfig"}) {
    ASSERT_TRUE(field(name)) << name;
    EXPECT_TRUE(field(name)->empty()) << name;
  }
  EXPECT_EQ(m->get("sDayDiscount"), Value(0));
  EXPECT_EQ(m->get("sCopyTouchTime"), Value(0));
  for (const char* name :
       {"activityMain", "buyCoinView", "sevenView", "firstRView", "discountShopView"})
    EXPECT_TRUE(m->get(name).isNil()) << name;
}

TEST_F(ActivityModelTest, RunningTheModuleAgainKeepsTheRecordAndResetsItsFields) {
  TablePtr first = model();
  call("setOpenAllActs", {Value("1:2")});
  call("setActivityPageId", {Value(2)});
  // After the unload, the next load runs the module again, while the global record itself stays.
  // Anyone already holding the record therefore sees the reset fields.
  s.unload("script/module/activityModle");
  ASSERT_TRUE(s.load("script/module/activityModle"));
  EXPECT_EQ(model(), first);
  EXPECT_TRUE(field("allActs")->empty());
  EXPECT_TRUE(model()->get("defaultActivityId").isNil());
}

TEST_F(ActivityModelTest, OnCloseEmptiesAllButThePageIdAndForgetsTheWindows) {
  // Every field checked below as emptied is given content first; otherwise a field that onClose
  // forgot would pass unnoticed.
  call("setOpenAllActs", {Value("1:2:3")});
  call("setAllActsData", {Value("{id=1,team=12,count=3,flag=0};{id=2,warreserve=1}")});
  call("setAcTime", {Value("{id=1,btime=10,etime=20}")});
  call("setItemInfo", {Value("{itemid=5,count=1,pos=2,type=1}")});
  call("updata7dayInfo", {Value("{day=1,hilarity=\"{type=1,cond=2,prog=0,finish=0}\"}")});
  call("udpatediscountReward", {Value(1)});
  call("setActivityPageId", {Value(3)});
  model()->set("sCopyTouchTime", Value(99));
  model()->set("activityMain", Value(Table::make()));
  model()->set("sevenView", Value(Table::make()));
  // Taken before onClose, this pointer shows whether the field gets a new table or the old one is
  // wiped in place. The last checks need the new table.
  TablePtr shownData = field("allActsData");

  call("onClose", {});
  for (const char* name :
       {"allActs", "allActsData", "allAcTime", "allItemInfo", "sDayInfo", "discountShopConfig"})
    EXPECT_TRUE(field(name)->empty()) << name;
  EXPECT_EQ(model()->get("sDayDiscount"), Value(0));
  EXPECT_EQ(model()->get("sCopyTouchTime"), Value(0));
  EXPECT_TRUE(model()->get("activityMain").isNil());
  EXPECT_TRUE(model()->get("sevenView").isNil());
  EXPECT_EQ(model()->get("defaultActivityId"), Value(3));
  // A page still on screen keeps the records it was shown.
  ASSERT_TRUE(shownData->get(1).isTable());
  EXPECT_EQ(shownData->get(1).table()->get("team"), Value(12));
}

TEST_F(ActivityModelTest, OpenIdsAreThePiecesOfTheTextKeptAsTexts) {
  call("setOpenAllActs", {Value("1:18:129")});
  EXPECT_EQ(openIds(), (std::vector<std::string>{"1", "18", "129"}));
  EXPECT_TRUE(field("allActs")->get(1).isText());
  EXPECT_TRUE(s.log().contains("allActs = 1:18:129"));
}

// The list is cut as the text stands: every piece is an entry, the empty ones too (they name no
// activity, so the hub finds no row for them); only an absent list opens nothing.
TEST_F(ActivityModelTest, EmptyPiecesOfTheOpenIdsStayEntries) {
  const struct {
    Value text;
    std::vector<std::string> ids;
  } cases[] = {{Value("1::2:"), {"1", "", "2", ""}},
               {Value(":"), {"", ""}},
               {Value(""), {""}},
               {Value(), {}}};
  // The cases share one session, so each call must also replace what the one before left: the
  // absent list has to clear the single empty entry of the case above it.
  for (const auto& c : cases) {
    call("setOpenAllActs", {c.text});
    EXPECT_EQ(openIds(), c.ids) << runtime::toTraceText(c.text);
  }
}

TEST_F(ActivityModelTest, RecordsAreStoredUnderTheirIdAndAReturningPlayerAtZeroLeavesTheList) {
  call("setOpenAllActs", {Value("1:15:2")});
  // The doubled separator gives an empty piece, which yields no record. Record 15 is stored, but
  // its value of 0 takes "15" off the open list; record 2 stays on it although its warreserve is
  // 0.
  call("setAllActsData",
       {Value("{id=1,team=2};;{id=2,warreserve=0};{id=15,value=0,count=\"1:0\"}")});
  EXPECT_EQ(keys("allActsData"), (std::vector<double>{1, 2, 15}));
  EXPECT_EQ(openIds(), (std::vector<std::string>{"1", "2"}));
  // A later list replaces the records; a record 15 above 0 stays on the list.
  call("setOpenAllActs", {Value("1:15")});
  call("setAllActsData", {Value("{id=15,value=1}")});
  EXPECT_EQ(keys("allActsData"), (std::vector<double>{15}));
  EXPECT_EQ(openIds(), (std::vector<std::string>{"1", "15"}));
}

TEST_F(ActivityModelTest, APieceThatIsNoRecordIsLoggedAndSkippedAndTheRestIsRead) {
  // Two kinds of bad piece: {id=2,x=} cannot be read at all, while {noid=1} reads well but has no
  // key to be stored under. Each has its own log text, and {id=3} between them is still stored.
  call("setAllActsData", {Value("{id=1};{id=2,x=};{id=3};{noid=1}")});
  EXPECT_EQ(keys("allActsData"), (std::vector<double>{1, 3}));
  EXPECT_TRUE(s.log().contains("_str = {id=2,x=}"));
  EXPECT_TRUE(s.log().contains("strTotabel: not a record literal"));
  EXPECT_TRUE(s.log().contains("activityModle.setAllActsData: a record without id is skipped"));
}

// A ranking row carries the player's name as the server sends it; what the name holds stays text.
TEST_F(ActivityModelTest, ANameInARankingCannotForgeARecord) {
  // Once C++ has read the literal, the quotes inside the name still have a backslash before them,
  // so the name runs on to the quote before ",money". A cut at every semicolon would make
  // {id=13,value=1} a piece of its own and store an activity 13.
  call("setAllActsData",
       {Value("{id=4,list={{name=\"x\\\";{id=13,value=1};{y=\\\"\",money=5}}};{id=5}")});
  EXPECT_EQ(keys("allActsData"), (std::vector<double>{4, 5}));
  TablePtr row = field("allActsData")->get(4).table()->get("list").table()->get(1).table();
  EXPECT_EQ(row->get("name").text(), "x\";{id=13,value=1};{y=\"");
}

TEST_F(ActivityModelTest, OneRecordStoresUnderItsOwnIdAndAnEmptyTextStoresNothing) {
  // The argument 5 and the id 4 in the text differ on purpose: the key comes from the text.
  call("updateActivityData", {Value(5), Value("{id=4,count=2}")});
  EXPECT_EQ(keys("allActsData"), (std::vector<double>{4}));
  call("updateActivityData", {Value(4), Value("")});
  EXPECT_EQ(field("allActsData")->get(4).table()->get("count"), Value(2));
}

TEST_F(ActivityModelTest, StacksOfOneItemAddTheirCountsAndKeepTheFirstPosition) {
  call("setItemInfo", {Value("{itemid=51101000,count=3,pos=7,type=1};{itemid=51101000,count=4,"
                             "pos=9,type=2};{itemid=6,count=1,pos=1,type=1}")});
  EXPECT_EQ(keys("allItemInfo"), (std::vector<double>{51101000, 6}));
  TablePtr stack = field("allItemInfo")->get(51101000.0).table();
  // The two sevens have different sources: count is 3 + 4, while pos is the first stack's 7 and
  // not the second's 9.
  EXPECT_EQ(stack->get("count"), Value(7));
  EXPECT_EQ(stack->get("pos"), Value(7));
  EXPECT_EQ(stack->get("type"), Value(1));
}

TEST_F(ActivityModelTest, SevenDayTasksBecomeAListOfRecordsInTextOrder) {
  call("updata7dayInfo",
       {Value("{day=2,hilarity=\"{type=1,cond=5,prog=3,finish=0}::{type=2,cond=1,prog=1,"
              "finish=2}\"};{day=3,hilarity=\"\"}")});
  EXPECT_EQ(keys("sDayInfo"), (std::vector<double>{2, 3}));
  TablePtr tasks = field("sDayInfo")->get(2).table()->get("hilarity").table();
  // Fatal, because the next lines go straight through entries 1 and 2.
  ASSERT_EQ(tasks->length(), 2u);
  EXPECT_EQ(tasks->get(1).table()->get("cond"), Value(5));
  EXPECT_EQ(tasks->get(2).table()->get("finish"), Value(2));
  // An empty task text becomes an empty list, not nil, so a reader can take the length without a
  // check.
  EXPECT_EQ(field("sDayInfo")->get(3).table()->get("hilarity").table()->length(), 0u);
  // Here an empty text clears the field, whereas updateActivityData leaves its records alone when
  // given one.
  call("updata7dayInfo", {Value("")});
  EXPECT_TRUE(field("sDayInfo")->empty());
}

TEST_F(ActivityModelTest, DeleteTakesTheFirstMatchOnlyAndAlwaysRebuildsAnOpenHub) {
  int rebuilt = 0;
  TablePtr hub = Table::make();
  hub->set("updateActivityList",
           Value(runtime::makeFunction("updateActivityList", [&](runtime::State&, runtime::Args) {
             ++rebuilt;
             return runtime::ValueList();
           })));
  call("setOpenAllActs", {Value("3:1:3")});
  // The argument is a number and the entries are texts, yet they match. From 3, 1, 3 only the
  // leading 3 goes.
  call("deleteActivity", {Value(3)});
  EXPECT_EQ(openIds(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(rebuilt, 0);
  // Set only now, so that the deletion above ran without a hub and left the counter at 0.
  model()->set("activityMain", Value(hub));
  // No entry is 7, so the list stays as it was, but the hub is rebuilt all the same.
  call("deleteActivity", {Value(7)});
  EXPECT_EQ(openIds(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(rebuilt, 1);
  call("insertActivity", {Value(9)});
  EXPECT_EQ(openIds(), (std::vector<std::string>{"1", "3", "9"}));
  EXPECT_EQ(rebuilt, 2);
}

TEST_F(ActivityModelTest, TheDiscountShopIsReadFromTheBridge) {
  t.ui().readouts.discountShopTitle =
      "{id=7,mStartTime=100,mEndTime=200,strTitle={title=\"t\",middle_adorn_path=\"0.0\"}}";
  t.ui().readouts.discountShopMain =
      "{{str_main={id=1,sort_id=2,title=\"p\"},startTime=1,endTime=2,str_data={}}}";
  call("setDiscountConfig", {Value(7)});
  TablePtr shop = field("discountShopConfig");
  EXPECT_EQ(shop->get("mTitleId"), Value(7));
  // The start time changes its key on the way: mStartTime in the text is stored as mStratTime, and
  // readers must use the latter.
  EXPECT_EQ(shop->get("mStratTime"), Value(100));
  EXPECT_EQ(shop->get("mEndTime"), Value(200));
  EXPECT_EQ(shop->get("m_Title").table()->get("title").text(), "t");
  EXPECT_EQ(shop->get("m_Main").table()->length(), 1u);
  EXPECT_TRUE(s.log().contains("[strxxx] [\"mTitleId\"] = 7,"));

  // A title id without a shop: the pages are not read.
  t.ui().readouts.discountShopTitle = "";
  // Drops the calls traced for shop 7, which did read the pages and would make the search below
  // fail.
  t.trace().clear();
  call("setDiscountConfig", {Value(8)});
  shop = field("discountShopConfig");
  // The id passed in was 8; with no title text to read, 0 is stored instead.
  EXPECT_EQ(shop->get("mTitleId"), Value(0));
  EXPECT_EQ(shop->get("m_Main").table()->length(), 0u);
  for (const std::string& line : t.lines())
    EXPECT_EQ(line.find("getDiscountShopMainStr"), std::string::npos) << line;
}

}  // namespace
}  // namespace arpg::test
