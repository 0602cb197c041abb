/*
 * Table-driven checks of the rules that decide whether an activity shows its red dot. A case sets
 * the session readouts, loads an activity record written as text, and compares what showRedPoint
 * answers for the activity id. Two further tests call rule functions by name against the loaded
 * records, to pin what a rule stores and which arguments it takes. The times are fixed instants,
 * not readings of the machine's clock.
 */
#include "script/module/framework/red_points.hpp"

#include <gtest/gtest.h>

#include <string>

#include "script/module/activity_fixture.hpp"
#include "support/case_name.hpp"

namespace arpg::test {
namespace {

using runtime::Value;

// 2015-07-03 at `hour`:`minute` at UTC+8.
double localTime(int hour, int minute = 0) {
  // The base is midnight UTC, which is 08:00 at UTC+8, hence hour - 8. localTime(12, 30) adds 4 *
  // 3600 + 30 * 60 = 16200 and gives 1435897800.
  return 1435881600.0 + (hour - 8) * 3600.0 + minute * 60.0;
}
const double kNow = localTime(12, 30);
const double kDay = 86400;

// Cases are filled by position, so one that sets a late field must spell out those before it: the
// blueprint cases repeat kNow, 0, 0, 2 to reach items. A new field belongs at the end, with a
// default.
struct RedPointCase {
  const char* what;
  double activityId;
  std::string records;
  bool dot;
  double serverTime = kNow;
  double vip = 0;
  double diamonds = 0;
  // The default 2 is a state without a dot: of the three states tried for activity 22, only 0
  // shows one.
  double chargeState = 2;
  const char* items = "";
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name on a failure
// instead of the bytes of the struct.
void PrintTo(const RedPointCase& c, std::ostream* os) {
  *os << c.what;
}

// Turns a computed time into text that can be spliced into a record, as for etime and ltime below.
std::string num(double d) {
  return runtime::formatNumber(d);
}

// ActivityFixture is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct RedPoints : ActivityFixture, ::testing::WithParamInterface<RedPointCase> {};

TEST_P(RedPoints, ShowAsTheirRuleSays) {
  const RedPointCase& c = GetParam();
  sim::UiReadouts& r = session.ui().readouts;
  r.serverTime = c.serverTime;
  r.vip = c.vip;
  r.diamonds = c.diamonds;
  r.dailyChargeRewardState = c.chargeState;
  r.itemData = c.items;
  records(c.records);
  EXPECT_EQ(script::module::showRedPoint(state(), c.activityId), c.dot);
}

// Paired cases sit on both sides of a limit: with 12 of item 101, 8 of item 102 are enough and 7
// are not. The month card claimed 30 days ago was claimed on 3 June, so comparing the day of the
// month alone would mistake it for a claim on 3 July. kNow and kDay must stay above this table,
// which is filled at run time in file order.
const RedPointCase kRules[] = {
    {"sign-in not signed today", 1, "{id=1,team=1,count=3,flag=0}", true},
    {"sign-in signed today", 1, "{id=1,team=1,count=3,flag=1}", false},
    {"sign-in without its record", 1, "", false},
    {"stamina at 12:30 not claimed", 2, "{id=2,warreserve=0}", true, localTime(12, 30)},
    {"stamina at 15:00", 2, "{id=2,warreserve=0}", false, localTime(15)},
    {"stamina at 18:10 claimed at noon", 2, "{id=2,warreserve=1}", true, localTime(18, 10)},
    {"stamina at 13:00 claimed", 2, "{id=2,warreserve=1}", false, localTime(13)},
    {"tower floor reached and not claimed", 3, "{id=3,stage=3,flags=1,award=\"0\"}", true},
    {"tower floor claimed, the next not reached", 3, "{id=3,stage=3,flags=1,award=\"1\"}", false},
    {"blueprints enough for the recipe", 6, "{id=6,list=\"1\"}", true, kNow, 0, 0, 2,
     "{itemid=101,count=12};{itemid=102,count=8}"},
    {"blueprints one short", 6, "{id=6,list=\"1\"}", false, kNow, 0, 0, 2,
     "{itemid=101,count=12};{itemid=102,count=7}"},
    {"no recipe", 6, "{id=6,list=\"\"}", false, kNow, 0, 0, 2, "{itemid=101,count=99}"},
    {"gold gift within reach", 11, "{id=11,value=0}", true, kNow, 3, 100},
    {"gold gift below the VIP level", 11, "{id=11,value=0}", false, kNow, 2, 100},
    {"gold gift short of diamonds", 11, "{id=11,value=0}", false, kNow, 3, 99},
    {"gold gift bought", 11, "{id=11,value=1}", false, kNow, 3, 100},
    {"diamond gift within reach", 12, "{id=12,value=0}", true, kNow, 5, 500},
    {"diamond gift below the VIP level", 12, "{id=12,value=0}", false, kNow, 4, 500},
    {"first recharge claimable", 13, "{id=13,value=1}", true},
    {"first recharge claimed", 13, "{id=13,value=2}", false},
    {"returning player with rewards", 15, "{id=15,value=1}", true},
    {"returning player without", 15, "{id=15,value=0}", false},
    {"dungeon with attempts", 18, "{id=18,count=2}", true},
    {"dungeon without attempts", 19, "{id=19,count=0}", false},
    {"the third dungeon", 130, "{id=130,count=1}", true},
    {"month card running, claimed yesterday", 129,
     "{id=129,etime=" + num(kNow + 5 * kDay) + ",ltime=" + num(kNow - kDay) + "}", true},
    {"month card claimed today", 129,
     "{id=129,etime=" + num(kNow + 5 * kDay) + ",ltime=" + num(localTime(8)) + "}", false},
    {"month card ending today, not claimed", 129,
     "{id=129,etime=" + num(localTime(23)) + ",ltime=" + num(kNow - kDay) + "}", false},
    {"month card claimed on this day a month ago", 129,
     "{id=129,etime=" + num(kNow + 5 * kDay) + ",ltime=" + num(kNow - 30 * kDay) + "}", true},
    {"rebate recharged and not claimed", 131,
     "{id=131,list=\"{money=60,award=1}:{money=300,award=0}\"}", true},
    {"rebate claimed", 131, "{id=131,list=\"{money=60,award=1}\"}", false},
    {"rebate with an empty list", 131, "{id=131,list=\"\"}", false},
    {"week card not bought, never claimed", 132,
     "{id=132,stage=1,list=\"{id=2,buy_flag=0,ltime=0}\"}", true},
    {"week card claimed today", 132,
     "{id=132,stage=1,list=\"{id=2,buy_flag=1,ltime=" + num(localTime(9)) + "}\"}", false},
    {"week card of another stage", 132, "{id=132,stage=1,list=\"{id=3,buy_flag=1,ltime=0}\"}",
     false},
    {"accumulated recharge, row 2 reached and not claimed", 20,
     "{id=20,stage=1,count=350,award=\"1:0\"}", true},
    {"accumulated recharge, the next row not reached", 20,
     "{id=20,stage=1,count=350,award=\"1:1\"}", false},
    {"accumulated spending never", 21, "{id=21,stage=1,count=9999,award=\"\"}", false},
    {"daily recharge claimable", 22, "{id=22,stage=1}", true, kNow, 0, 0, 0},
    {"daily recharge claimed", 22, "{id=22,stage=1}", false, kNow, 0, 0, 1},
    {"daily recharge not reached", 22, "{id=22,stage=1}", false, kNow, 0, 0, 2},
    {"an activity without a rule", 140, "{id=140,count=5,value=1,flag=0}", false},
    {"an activity without a catalogue row", 7, "{id=7,count=5,value=1,flag=0}", false},
};

// GoogleTest needs parameter names that are unique, so two cases must not share the same text in
// what.
INSTANTIATE_TEST_SUITE_P(Rules, RedPoints, ::testing::ValuesIn(kRules),
                         [](const auto& p) { return caseName(p.param.what); });

TEST_F(ActivityFixture, TheBlueprintRuleStoresTheOwnedItemsItReads) {
  session.ui().readouts.itemData = "{itemid=101,count=3,pos=4,type=1}";
  records("{id=6,list=\"1\"}");
  runtime::ValueList dot = call("metallurgyRedPoint", {});
  EXPECT_EQ(dot.first(), Value(false));
  // The stored items are keyed by item id, not by their place in the list.
  runtime::TablePtr held = model()->get("allItemInfo").table();
  ASSERT_TRUE(held && held->get(101).isTable());
  EXPECT_EQ(held->get(101).table()->get("pos"), Value(4));
}

// The copy rule takes the activity id, so one function serves several dungeons; 19 has no record
// here and gets no dot. The first argument of accumulateRedPoint picks the kind: the same record
// 20 gives a dot for 2 and none for 1.
TEST_F(ActivityFixture, TheRulesAreFunctionsOfTheModelRecord) {
  records("{id=18,count=1};{id=20,stage=1,count=100,award=\"\"}");
  EXPECT_EQ(call("copyRedPoint", {18}).first(), Value(true));
  EXPECT_EQ(call("copyRedPoint", {19}).first(), Value(false));
  EXPECT_EQ(call("accumulateRedPoint", {2, 20}).first(), Value(true));
  EXPECT_EQ(call("accumulateRedPoint", {1, 20}).first(), Value(false));
}

}  // namespace
}  // namespace arpg::test
