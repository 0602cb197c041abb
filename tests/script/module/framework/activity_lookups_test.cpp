/*
 * Checks the activity model's lookup functions against small fixture tables and records stored
 * just before the call. Most cases are rows of one table: the parameterized test stores the row's
 * records and items, calls the named lookup and compares its results as one text. Three further
 * tests cover lookups that need other stored data or a look at the returned rows. The fixture
 * loads the model and sets the local zone to UTC+8, on which time-based answers may depend.
 */
#include "script/module/framework/activity_lookups.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/module/activity_fixture.hpp"
#include "support/case_name.hpp"

namespace arpg::test {
namespace {

using runtime::Value;

// One call and its expected answer, written in the short form that described() produces. Several
// results are joined by a space, so a truth value followed by a number reads "true 0".
struct LookupCase {
  const char* what;
  const char* lookup;
  std::vector<Value> args;
  std::string answer;
  // Stored before the call: activity records joined by ";", owned items joined by ";".
  const char* records = "";
  // Both stores default to an empty text and are still passed to the model, so a row that needs
  // neither can leave them out.
  const char* items = "";
};

// GoogleTest finds this printer through the type's namespace and uses it to show a failing
// parameter by its description instead of its raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.what;
}

// Joins the shared fixture with the parameter interface, so each row gets its own session with the
// model freshly loaded.
struct ActivityLookups : ActivityFixture, ::testing::WithParamInterface<LookupCase> {};

TEST_P(ActivityLookups, AnswerAsTheirTablesAndRecordsSay) {
  const LookupCase& c = GetParam();
  // Records and items must be stored before the lookup runs, since lookups such as isAward and
  // getBlueprintList answer from them.
  records(c.records);
  call("setItemInfo", {Value(c.items)});
  runtime::ValueList answer = call(c.lookup, c.args);
  // Joining all results also checks how many there are: an additional value would lengthen the
  // text and fail the comparison.
  std::string got;
  for (std::size_t i = 0; i < answer.size(); ++i)
    got += (i == 0 ? "" : " ") + described(answer[i]);
  EXPECT_EQ(got, c.answer);
}

// Rows are grouped by how a lookup searches. Rank bands include both ends, so rank 3 falls into
// "second and third", while a prize goes to the first row whose rank is not below the one asked:
// rank 2 gets "top three". The tower lookup goes down to the nearest lower stage with rows, so 7
// gives 5 and both 3 and 5 give 2. Lists in brackets are ordered, so [2,3,1] also checks the sort.
// A missing text reads '' and a missing value reads none, and the two are not interchangeable.
const LookupCase kLookups[] = {
    // Key walks stop at the first key without a row.
    {"sign-in days of a period stop at the gap", "getConfigByTeamId", {1}, "[1,2]"},
    {"sign-in days of another period", "getConfigByTeamId", {2}, "[3]"},
    {"a day after the gap has no reward", "getDailyReward", {1, 3}, "''"},
    {"a day the period does not reach", "getDailyReward", {1, 9}, "''"},
    {"the reward of a day", "getDailyReward", {1, 2}, "'day 2'"},
    {"seven-day tasks of one day and tab", "getConfigDataByType", {1, 1}, "[1,3]"},
    {"accumulate rows of a type and period", "getFestival3Data", {2, 1}, "[1,2,3]"},
    {"the same by the other name", "getAccumulateDataByTeam", {5, 1}, "[4,5]"},
    {"catalogue rows of a type", "getActivityDataByType", {0}, "[1,2,3]"},
    // The stamina feast's hours.
    {"stamina at 13:00, claimed", "getPhysicalState", {13, 1}, "3"},
    {"stamina at 19:00, claimed at noon", "getPhysicalState", {19, 1}, "1"},
    {"stamina at 14:00", "getPhysicalState", {14, 0}, "2"},
    {"stamina at 20:00", "getPhysicalState", {20, 0}, "2"},
    {"stamina at 12:00, not claimed", "getPhysicalState", {12, 0}, "1"},
    {"stamina at 18:00, claimed in the evening", "getPhysicalState", {18, 2}, "3"},
    // Full scans, sorted by the lookup.
    {"tower floors of a stage by ID", "endlessConfigByTeam", {2}, "[2,4]"},
    {"stage 0 is empty though it has rows", "endlessConfigByTeam", {0}, "[]"},
    {"a rank band with both ends included", "moneyCoufingByTeam", {1, 3}, "'second and third'"},
    {"a rank beyond every band", "moneyCoufingByTeam", {1, 11}, "''"},
    {"the band of one place", "moneyCoufingByTeam", {1, 1}, "'first'"},
    {"no stage", "moneyCoufingByTeam", {0, 1}, "''"},
    {"the speed challenge's own table", "expCoufingByTeam", {1, 5}, "'speed'"},
    {"opening-event rows by Parameter", "getOpenServerByType", {4}, "[2,3,1]"},
    {"week cards of a stage by Box", "getWeekData", {1}, "[2,1]"},
    {"week cards of a stage without rows", "getWeekData", {3}, "[]"},
    // The stage a tower page shows.
    {"the stage below that has rows", "getActivityTowerTeams", {3, 3}, "2"},
    {"never the stage given while a lower one has rows", "getActivityTowerTeams", {3, 5}, "2"},
    {"stage 2 gives 1", "getActivityTowerTeams", {3, 2}, "1"},
    {"stage 1 without looking", "getActivityTowerTeams", {3, 1}, "1"},
    {"a stage past a gap of stages", "getActivityTowerTeams", {3, 7}, "5"},
    {"no table for activity 7", "getActivityTowerTeams", {7, 4}, "4"},
    {"the gold challenge's table", "getActivityTowerTeams", {4, 2}, "1"},
    {"the speed challenge's table", "getActivityTowerTeams", {5, 3}, "1"},
    // Prizes by rank: none past the last row.
    {"first place", "getPrizeByRank", {4, 1}, "'first'"},
    {"a rank between two rows", "getPrizeByRank", {4, 2}, "'top three'"},
    {"the last row's rank", "getPrizeByRank", {4, 10}, "'top ten'"},
    {"past the last row", "getPrizeByRank", {4, 11}, "none"},
    {"a type without rows", "getPrizeByRank", {9, 1}, "none"},
    // Tests on the stored records.
    {"no fifth flag", "isAward", {3, 5}, "false", "{id=3,award=\"1:0:1:1\"}"},
    {"a fifth flag of 1", "isAward", {3, 5}, "true", "{id=3,award=\"1:0:1:1:1\"}"},
    {"a flag of 0", "isAward", {3, 2}, "false", "{id=3,award=\"1:0:1:1\"}"},
    {"an empty award", "isAward", {3, 1}, "false", "{id=3,award=\"\"}"},
    {"no record", "isAward", {3, 1}, "false"},
    {"difficulty 2 at level 19", "isCopyDifficultUnlock", {18, 19, 2}, "false"},
    {"difficulty 2 at level 20", "isCopyDifficultUnlock", {18, 20, 2}, "true"},
    {"a dungeon without difficulties", "isCopyDifficultUnlock", {19, 99, 1}, "false"},
    {"a dungeon without a row", "isCopyDifficultUnlock", {99, 99, 1}, "false"},
    {"a recharged amount and its flag",
     "getRebateCharge",
     {300},
     "true 0",
     "{id=131,list=\"{money=60,award=1}:{money=300,award=0}\"}"},
    {"an amount not recharged",
     "getRebateCharge",
     {980},
     "false 0",
     "{id=131,list=\"{money=60,award=1}\"}"},
    {"an empty rebate list", "getRebateCharge", {60}, "false 0", "{id=131,list=\"\"}"},
    {"blueprints of the same quality and kind, not the item itself",
     "getBlueprintList",
     {100},
     "[101,102]",
     "",
     "{itemid=101,count=12};{itemid=103,count=1};{itemid=102,count=8};{itemid=104,count=1};"
     "{itemid=100,count=5};{itemid=999,count=1}"},
    {"a blueprint without an item row",
     "getBlueprintList",
     {999},
     "[]",
     "",
     "{itemid=101,count=12}"},
    {"days between two dates", "getlastDay", {1435881600, 1435881600 + 3 * 86400}, "3"},
    {"one date", "isTodayTime", {1435881600, 1435881600 + 3600}, "true"},
};

// Each description becomes part of a test name, and GoogleTest needs these to be unique, so two
// rows must not share a text that caseName turns into the same name.
INSTANTIATE_TEST_SUITE_P(Cases, ActivityLookups, ::testing::ValuesIn(kLookups),
                         [](const auto& p) { return caseName(p.param.what); });

// The wanted task is the second in the list, so a search that ignored the condition would return
// the first, with prog 3. The two failing lookups then change the type and the day; the last uses
// a type and condition that do exist under day 2, so only the day can rule it out.
TEST_F(ActivityFixture, SevenDayProgressIsFoundByDayTypeAndCondition) {
  call("updata7dayInfo", {Value("{day=2,hilarity=\"{type=1,cond=5,prog=3,finish=0}:"
                                "{type=1,cond=6,prog=1,finish=2}\"}")});
  runtime::TablePtr task = call("getSevenInfo", {2, 1, 6}).first().table();
  ASSERT_TRUE(task);
  EXPECT_EQ(task->get("prog"), Value(1));
  EXPECT_TRUE(call("getSevenInfo", {2, 2, 6}).first().isNil());
  EXPECT_TRUE(call("getSevenInfo", {3, 1, 5}).first().isNil());
}

// The page texts are put into the host's readouts before setDiscountConfig is called, so that they
// are there when the model sets up the discount. Pages 1 and 3 share sort_id 2 and the earlier one
// must win; a sort_id that no page has gives nil.
TEST_F(ActivityFixture, TheDiscountPageIsTheFirstOfItsSortId) {
  session.ui().readouts.discountShopTitle = "{id=7,mStartTime=1,mEndTime=2,strTitle={}}";
  session.ui().readouts.discountShopMain =
      "{{str_main={id=1,sort_id=2}},{str_main={id=2,sort_id=1}},{str_main={id=3,sort_id=2}}}";
  call("setDiscountConfig", {7});
  runtime::TablePtr page = call("getDiscountMainConfig", {2}).first().table();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->get("str_main").table()->get("id"), Value(1));
  EXPECT_TRUE(call("getDiscountMainConfig", {5}).first().isNil());
}

// The answer should hold the configuration rows themselves and not copies, so a caller that
// changes a returned row would change the table for later lookups as well.
TEST_F(ActivityFixture, LookupsHandOutTheRowsOfTheTablesThemselves) {
  runtime::Value rows = call("getConfigByTeamId", {1}).first();
  ASSERT_TRUE(rows.isTable());
  runtime::TablePtr table = state().global("festival_sign_base").table();
  ASSERT_TRUE(table);
  EXPECT_EQ(rows.table()->get(1), table->get(1));
  // The typed rows for the layer's own readers are the same rows.
  std::vector<const script::config::SignBaseRow*> typed =
      script::module::getConfigByTeamId(state(), 1);
  // The script list counts from 1 but the typed vector from 0, so index 1 is the second sign-in
  // day. The size is asserted first because the next line reads that element.
  ASSERT_EQ(typed.size(), 2u);
  EXPECT_EQ(typed[1]->bouns, "day 2");
}

}  // namespace
}  // namespace arpg::test
