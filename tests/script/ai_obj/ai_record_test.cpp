/*
 * Checks how an AI record is built from the host's fields and the skill tables, and how the slots
 * around it are laid out, sorted and freed. It also covers the camp lookup, the queue of next
 * actions and small script helpers for events and logging. Many tests go through state.call, as a
 * script would, and then read the C++ record from the store. Whatever the record copies from the
 * host has to be set before aiInitMyAiObj runs.
 */
#include "script/ai_obj/ai_record.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "fake_obj_host.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_queue.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

struct AiRecordTest : ::testing::Test, testing::AiStateFixture {
  // The object id is set before the init call because it selects the skill rows. The reference is
  // to the record in the store, so it is good only until that record is cleared.
  AiRecord& init(double idx, double objectId = 0) {
    auto& o = bind(idx);
    o.objectId = objectId;
    state.call("aiInitMyAiObj", {});
    return *aiStore(state).find(idx);
  }
};

TEST_F(AiRecordTest, LoadLogsItsModulesAndTheRule) {
  const auto& lines = state.log().lines();
  auto at = std::find(lines.begin(), lines.end(), "ai_obj/ai_0");
  ASSERT_NE(at, lines.end());
  // Guards the reads of at[1] and at[2], which would run past the log if the match were near its
  // end.
  ASSERT_GE(lines.end() - at, 3);
  EXPECT_EQ(at[1], "ai_obj/ai_skill");
  std::string rule;
  // The rule is one three-byte UTF-8 character repeated 26 times, built from its bytes so that the
  // source's encoding does not matter.
  for (int i = 0; i < 26; ++i)
    rule += "\xEF\xBC\x8D";
  EXPECT_EQ(at[2], rule);
}

TEST_F(AiRecordTest, SkillTablesCarryTheGivenRows) {
  runtime::TablePtr monsters = state.global("ai_monsterSkillTab").table();
  runtime::TablePtr rows = monsters->get(Value(204801)).table();
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->length(), 3u);
  const double skills[][2] = {{22014001, 2002}, {22014002, 890}, {22014003, 2000}};
  for (int i = 0; i < 3; ++i) {
    // Script tables count from 1, the array of expected values from 0.
    EXPECT_EQ(rows->get(i + 1).table()->get("skillID"), Value(skills[i][0]));
    EXPECT_EQ(rows->get(i + 1).table()->get("rate"), Value(skills[i][1]));
  }
  runtime::TablePtr skill = state.global("ai_skillTab").table()->get(Value(21401601)).table();
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->get("idx"), Value(10));
  EXPECT_EQ(skill->get("rangeX"), Value(1200));
  EXPECT_EQ(skill->get("rangeY"), Value(600));
  EXPECT_EQ(skill->get("cd"), Value(0));
}

TEST_F(AiRecordTest, RecordTakesItsFieldsFromTheHostAndItsSkillsFromTheTables) {
  world.now = 5000;
  // Added ahead of init, whose bind finds this same object, so the record is built from these
  // values.
  auto& o = world.add(3);
  o.x = 400, o.y = 120, o.dir = 1, o.speed = 150, o.camp = 3;
  AiRecord& rec = init(3, 204801);
  EXPECT_EQ(rec.propertys.myID, 3);
  EXPECT_EQ(rec.propertys.skillID, -1);
  EXPECT_EQ(rec.propertys.speed, 150);
  EXPECT_EQ(rec.propertys.bornDir, 1);
  EXPECT_EQ(rec.propertys.bornX, 400);
  EXPECT_EQ(rec.propertys.bornY, 120);
  EXPECT_EQ(rec.propertys.camp, 3);
  // An attack time far in the past, so that a new object does not look as if it had just attacked.
  EXPECT_EQ(rec.atkBeginTime, -1000000);
  ASSERT_EQ(rec.skills.size(), 3u);
  EXPECT_EQ(rec.skills[0].rate, 2002);
  // The cooldown is dated back by its own length, so at 5000 it has just run out and a new object
  // can use its skills at once.
  EXPECT_EQ(rec.skills[1].cdStartTime, 5000 - rec.skills[1].cd);
  EXPECT_EQ(world.intDraws, 10);  // one sort key per slot
  EXPECT_TRUE(state.log().contains("-=-=-=-=-=-=-=-aiInitMyAiObj:3 204801"));
}

// Skill tables of the test's own (tests/fixtures/ai_skill): monster 100104 names a skill,
// 10010499, that the skill table lacks.
struct AiRecordOwnSkillsTest : ::testing::Test, testing::AiStateFixture {
  // Passes another data directory to the base fixture, so the tables are read from there.
  AiRecordOwnSkillsTest() : AiStateFixture(ARPG_TEST_FIXTURES) {}
};

TEST_F(AiRecordOwnSkillsTest, SkillRowsWithoutASkillAreSkipped) {
  bind(3).objectId = 100104;
  state.call("aiInitMyAiObj", {});
  const AiRecord& rec = *aiStore(state).find(3);
  auto rows = state.global("ai_monsterSkillTab").table()->get(Value(100104)).table();
  // The row stays in the table and only the record leaves it out. Its skills close up without a
  // gap, so the last of the three rows is at index 1.
  EXPECT_EQ(rows->length(), 3u);
  ASSERT_EQ(rec.skills.size(), 2u);
  EXPECT_EQ(rec.skills[1].cd, 4000);
  // An id without any rows gives a record with no skills, not an error.
  bind(4).objectId = 999999;
  state.call("aiInitMyAiObj", {});
  EXPECT_TRUE(aiStore(state).find(4)->skills.empty());
}

TEST_F(AiRecordTest, SecondInitOnlyLogs) {
  AiRecord& rec = init(3);
  // A mark that would be lost if the second call built the record anew.
  rec.propertys.targetID = 9;
  state.log().clear();
  state.call("aiInitMyAiObj", {3});
  EXPECT_EQ(aiStore(state).find(3)->propertys.targetID, 9);
  EXPECT_EQ(state.log().lines(), std::vector<std::string>{"-=-=-=-=-=-=-=-aiInitMyAiObj:3 0"});
}

TEST_F(AiRecordTest, TenSlotsInPairsSortedByTheirKeys) {
  // The draws become the keys of slots 0 to 9 in turn, so slot 9, with key 0, sorts to the front.
  for (double a : {50, 10, 90, 30, 70, 20, 80, 40, 60, 0})
    world.ints.push_back(a);
  AiRecord& rec = init(3);
  const AroundData& around = rec.aroundData;
  // Each pair shares a y, from -55 up in steps of 27.5, with the left slot at an even number and
  // the right one at the next. The x is 1 in the middle pair and shrinks by 0.1 per step away from
  // it, which makes an ellipse-like ring.
  const double ys[] = {-55, -55, -27.5, -27.5, 0, 0, 27.5, 27.5, 55, 55};
  const double xs[] = {-0.8, 0.8, -0.9, 0.9, -1, 1, -0.9, 0.9, -0.8, 0.8};
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    EXPECT_EQ(around.slots[i].y, ys[i]) << i;
    EXPECT_NEAR(around.slots[i].x, xs[i], 1e-12) << i;
    EXPECT_EQ(around.slots[i].idx, -1);
  }
  for (std::size_t i : around.left)
    EXPECT_EQ(i % 2, 0u);
  for (std::size_t i : around.right)
    EXPECT_EQ(i % 2, 1u);
  // The slots themselves stay in number order. Sorting only arranges the three lists of slot
  // numbers, so the keys are read through the numbers.
  auto sorted = [&](const auto& list) {
    return std::is_sorted(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
      return around.slots[a].a < around.slots[b].a;
    });
  };
  EXPECT_TRUE(sorted(around.all));
  EXPECT_TRUE(sorted(around.left));
  EXPECT_TRUE(sorted(around.right));
  EXPECT_EQ(around.all.front(), 9u);  // key 0
}

// Slots of equal keys stay in the order of their numbers, in all three lists.
TEST_F(AiRecordTest, SlotsOfEqualKeysKeepTheirOrder) {
  for (double a : {7, 7, 3, 7, 3, 3, 7, 3, 7, 7})
    world.ints.push_back(a);
  const AroundData& around = init(3).aroundData;
  using All = std::array<SlotNumber, kSlotCount>;
  using Side = std::array<SlotNumber, kSlotCount / 2>;
  // Key 3 belongs to slots 2, 4, 5 and 7, which come first in number order, then the slots with
  // key 7. Each side list is the same sequence with the other side left out, so an unstable sort
  // could break all three.
  EXPECT_EQ(around.all, (All{2, 4, 5, 7, 0, 1, 3, 6, 8, 9}));
  EXPECT_EQ(around.left, (Side{2, 4, 0, 6, 8}));
  EXPECT_EQ(around.right, (Side{5, 7, 1, 3, 9}));
}

TEST_F(AiRecordTest, CampRelationIsNotSymmetric) {
  world.add(1).camp = 0;
  world.add(2).camp = 4;
  world.add(3).camp = 7;
  init(1);
  init(2);
  init(3);
  // The first object's camp picks the row and the second's the column: row 0, column 4 holds 1,
  // while row 4, column 0 holds 2.
  EXPECT_EQ(aiCheckCamp(state, 1, 2), 1);
  EXPECT_EQ(aiCheckCamp(state, 2, 1), 2);
  EXPECT_EQ(aiCheckCamp(state, 1, 3), std::nullopt);   // camp outside the matrix
  EXPECT_EQ(aiCheckCamp(state, 1, 42), std::nullopt);  // no record
  EXPECT_EQ(state.call("aiCheckCamp", {2, 1}).first(), Value(2));
  // To a script, an unknown relation is no return value at all, not a nil.
  EXPECT_TRUE(state.call("aiCheckCamp", {2, 42}).empty());
  runtime::TablePtr matrix = state.global("aiCampMatrix").table();
  EXPECT_EQ(matrix->get(Value(4)).table()->get(Value(0)), Value(2));
  EXPECT_EQ(matrix->get(Value(0)).table()->get(Value(4)), Value(1));
}

TEST_F(AiRecordTest, ClearingARecordFreesItsSlotsAtEveryTarget) {
  AiRecord& a = init(1);
  AiRecord& b = init(2);
  init(3);
  // Object 3 has no target set, so its slots can only be found by going through the other records.
  a.aroundData.slots[4].idx = 3;
  b.aroundData.slots[7].idx = 3;
  b.aroundData.slots[2].idx = 1;
  bind(3);
  state.call("aiClearMyObj", {});
  EXPECT_FALSE(aiStore(state).find(3));
  EXPECT_EQ(a.aroundData.slots[4].idx, -1);
  EXPECT_EQ(b.aroundData.slots[7].idx, -1);
  // A slot held by someone else must survive the clearing.
  EXPECT_EQ(b.aroundData.slots[2].idx, 1);
}

TEST_F(AiRecordTest, ClearTargetAroundFreesTheFirstSlotAtTheCurrentTarget) {
  AiRecord& target = init(2);
  AiRecord& me = init(1);
  // Both places are given by their position in the sorted list, because that is the order of the
  // search. It stops at the first match, so the second slot stays taken.
  target.aroundData.slots[target.aroundData.all[3]].idx = 1;
  target.aroundData.slots[target.aroundData.all[6]].idx = 1;
  me.propertys.targetID = 2;
  bind(1);
  aiClearTargetAround(state);
  EXPECT_EQ(target.aroundData.slots[target.aroundData.all[3]].idx, -1);
  EXPECT_EQ(target.aroundData.slots[target.aroundData.all[6]].idx, 1);
}

TEST_F(AiRecordTest, ApplyFunctionTakesUpToTenArguments) {
  int calls = 0;
  // Starts at a value that no call here passes, so a later 0 is known to come from the function.
  std::size_t seen = 99;
  state.define("f", [&](runtime::State&, runtime::Args a) -> runtime::ValueList {
    ++calls;
    seen = a.size();
    return Value(7);
  });
  Value f = state.global("f");
  std::vector<Value> ten(10, Value(1)), eleven(11, Value(1));
  EXPECT_EQ(aiApplyFunction(state, f, ten).first(), Value(7));
  EXPECT_EQ(seen, 10u);
  // With eleven arguments the function is not called at all, which the unchanged count of 1
  // confirms.
  EXPECT_TRUE(aiApplyFunction(state, f, eleven).empty());
  EXPECT_EQ(calls, 1);
  // A missing argument table and an empty one both lead to a call without arguments.
  EXPECT_EQ(state.call("aiApplyFunction", {f}).first(), Value(7));
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(state.call("aiApplyFunction", {f, runtime::Table::make()}).first(), Value(7));
  EXPECT_EQ(seen, 0u);
}

TEST_F(AiRecordTest, QueuedGroupsKeepTheirOrder) {
  AiRecord& rec = init(1);
  Value f = state.global("aiPrint");
  Value a1 = state.call("aiNextAction", {f, runtime::Table::list({1, 2}), "first"}).first();
  Value a2 = state.call("aiNextAction", {f}).first();
  // The actions of one call form one group, and each call appends another group behind it. The
  // same action may be queued in both.
  state.call("aiAddNextActionList", {a1, a2});
  state.call("aiAddNextActionList", {a2});
  ASSERT_EQ(rec.nextActions.size(), 2u);
  ASSERT_EQ(rec.nextActions[0].size(), 2u);
  EXPECT_EQ(rec.nextActions[0][0].args, (ActionArgs{1, 2}));
  EXPECT_EQ(rec.nextActions[0][0].tag, Value("first"));
  EXPECT_EQ(rec.nextActions[1].size(), 1u);
}

TEST_F(AiRecordTest, QueuedActionsKeepUpToTenArgumentsInPlace) {
  // Tests whether the argument storage lies within the bytes of the action itself, which means
  // that no separate allocation was made for it.
  auto inPlace = [](const QueuedAction& a) {
    const auto* first = reinterpret_cast<const unsigned char*>(&a);
    const auto* args = reinterpret_cast<const unsigned char*>(a.args.data());
    return args >= first && args < first + sizeof a;
  };
  std::vector<Value> ten(10, Value(1)), eleven(11, Value(1));
  QueuedAction withTen = aiNextAction(Value(), ActionArgs(ten.begin(), ten.end()));
  EXPECT_TRUE(inPlace(withTen));
  // Eleven are kept too (the action is then applied with none), only no longer in place.
  QueuedAction withEleven = queuedActionOf(
      queuedActionValue(aiNextAction(Value(), ActionArgs(eleven.begin(), eleven.end()))));
  EXPECT_EQ(withEleven.args.size(), 11u);
  EXPECT_TRUE(aiApplyFunction(state, state.global("aiPrint"), withEleven.args).empty());
}

TEST_F(AiRecordTest, TimerEventsAreRegisteredInMilliseconds) {
  auto& me = bind(1);
  // The first call's 1.5 seconds reach the host as 1500, while the 3 of the second is passed on
  // unchanged.
  state.call("aiAddCEvent", {1, 5, "_tick", 1.5});
  state.call("aiAddCEvent", {2, 6, "_skill", 3});
  EXPECT_EQ(me.callsOf("aiAddEvent"), (std::vector<std::string>{"aiAddEvent(1, 5, _tick, 1500)",
                                                                "aiAddEvent(2, 6, _skill, 3)"}));
}

TEST_F(AiRecordTest, TraceJoinsItsValues) {
  state.log().clear();
  state.call("trace", {"a", 1.5, true});
  // aiPrint writes nothing to the log, so the line from trace is the only one expected.
  state.call("aiPrint", {"hidden"});
  EXPECT_EQ(state.log().lines(), std::vector<std::string>{"AI LOG [a, 1.5, true]"});
}

}  // namespace
}  // namespace arpg::script::ai_obj
