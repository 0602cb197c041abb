/*
 * Runs the AI library functions against a fake host and checks what they leave behind: the path in
 * the record, the queue of next actions, the around-target slots and the calls the host received.
 * The fixture gives objects 1 and 2 a record and leaves object 1 bound, because the functions act
 * on the bound object. A test sets positions and properties, fills world.ints or world.floats with
 * the random draws to come, calls a function and then reads the record. Draws are used up in
 * order, so a scripted list has to match the order in which a function draws.
 */
#include "script/ai_obj/ai_funcs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fake_obj_host.hpp"
#include "runtime/function.hpp"
#include "runtime/script_error.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_path.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

struct AiFuncsTest : ::testing::Test, testing::AiStateFixture {
  AiFuncsTest() {
    world.bandBottom = 0, world.bandTop = 300;
    world.screenLeft = 0, world.screenRight = 900;
    me = &make(1);
    rec = aiStore(state).find(1).get();
    target = &make(2);
    targetRec = aiStore(state).find(2).get();
    // make(2) left object 2 bound, so object 1 must be bound again before a test acts.
    bind(1);
    me->calls.clear();
    // Building a record draws a sort key for each around slot, so the counters restart here and a
    // test counts its own draws alone.
    world.intDraws = world.floatDraws = 0;
  }
  testing::FakeObjHost& make(double idx) {
    auto& o = bind(idx);
    state.call("aiInitMyAiObj", {});
    return o;
  }
  void giveSkills(std::initializer_list<SkillObj> skills) { rec->skills = skills; }
  const MoveData& path() const { return rec->moveData; }
  // Needs a path with at least one leg, since back() on an empty list is undefined.
  Point pathEnd() const { return path().moveList.back().to; }
  testing::FakeObjHost* me = nullptr;
  testing::FakeObjHost* target = nullptr;
  AiRecord* rec = nullptr;
  AiRecord* targetRec = nullptr;
};

TEST_F(AiFuncsTest, LibraryHasItsFortySevenMembers) {
  runtime::TablePtr lib = state.global("aiFuncs").table();
  ASSERT_TRUE(lib);
  std::size_t n = 0;
  // Values that are not functions may sit in the library too and are left out of the count.
  lib->forEach([&](const Value&, const Value& v) { n += v.isFunction() ? 1 : 0; });
  EXPECT_EQ(n, 47u);
  EXPECT_TRUE(state.hasFunction("aiGetCanAttackPosition"));
}

TEST_F(AiFuncsTest, SetSkillChoosesAmongReadySkills) {
  world.now = 10000;
  // The first number is the skill's id, the second ranks it for maxPow, the third is the reach
  // that minDist and maxDist compare, and the last two are the cooldown's length and start.
  giveSkills({{4, 100, 300, 50, 0, 0}});
  funcs::setSkill(state, "random");
  EXPECT_EQ(rec->propertys.skillID, 4);
  EXPECT_EQ(world.intDraws, 0);  // one ready skill: no draw
  // With a single ready skill the rule is not consulted, so even one that setSkill does not know
  // yields skill 4.
  funcs::setSkill(state, "checkTargetDist");
  EXPECT_EQ(rec->propertys.skillID, 4);

  giveSkills({{4, 100, 300, 50, 0, 0}, {5, 900, 100, 50, 3000, 10000}, {6, 50, 600, 50, 0, 0}});
  funcs::setSkill(state, "checkTargetDist");  // two ready, an unknown rule: none
  EXPECT_EQ(rec->propertys.skillID, -1);
  funcs::setSkill(state, "minDist");
  EXPECT_EQ(rec->propertys.skillID, 4);
  funcs::setSkill(state, "maxDist");
  EXPECT_EQ(rec->propertys.skillID, 6);
  // The draw counts from 1 among the ready skills only: these are 4 and 6, as 5 is cooling down,
  // so 2 picks skill 6.
  world.ints = {2};
  funcs::setSkill(state, "random");
  EXPECT_EQ(rec->propertys.skillID, 6);
  world.now = 12999;
  funcs::setSkill(state, "maxPow");
  EXPECT_EQ(rec->propertys.skillID, 4);  // skill 5 is cooling down until 13000
  // Exactly 3000 after the start at 10000 the skill is ready again, and its 900 beats the 100 of
  // skill 4.
  world.now = 13000;
  funcs::setSkill(state, "maxPow");
  EXPECT_EQ(rec->propertys.skillID, 5);

  // The only skill has used 1000 of its 3000 cooldown, so nothing is ready and the choice falls
  // back to -1.
  giveSkills({{5, 900, 100, 50, 3000, 10000}});
  world.now = 11000;
  funcs::setSkill(state, "random");
  EXPECT_EQ(rec->propertys.skillID, -1);
}

TEST_F(AiFuncsTest, AttackStampsTheCooldownAndTheAttackTime) {
  world.now = 4000;
  giveSkills({{3, 0, 200, 50, 1000, 0}});
  rec->propertys.skillID = 3;
  funcs::attack(state);
  EXPECT_EQ(rec->skills[0].cdStartTime, 4000);
  EXPECT_EQ(rec->atkBeginTime, 4000);
  EXPECT_EQ(me->callsOf("aiAttackObj"), std::vector<std::string>{"aiAttackObj(0, 3)"});
  // Without a chosen skill there is no cooldown to stamp, yet the host is still told to attack,
  // with -1.
  rec->propertys.skillID = -1;
  me->calls.clear();
  funcs::attack(state);
  EXPECT_EQ(me->callsOf("aiAttackObj"), std::vector<std::string>{"aiAttackObj(0, -1)"});
}

TEST_F(AiFuncsTest, AttackSaysAPhraseOnAnEvenChance) {
  rec->autoTalks[1] = {"ha", "ho"};
  // The first draw decides whether to talk: 4999 passes and 5000 does not. The second picks the
  // phrase counting from 1, so 2 gives "ho", and the second attack stays silent.
  world.ints = {4999, 2};
  funcs::attack(state);
  world.ints = {5000};
  funcs::attack(state);
  EXPECT_EQ(me->callsOf("aiStoryTalk"), std::vector<std::string>{"aiStoryTalk(0, 0, ho)"});
}

TEST_F(AiFuncsTest, TargetDistanceChecks) {
  me->x = 100, me->y = 100;
  target->x = 100;
  rec->propertys.targetID = 2;
  struct Case {
    double dy;
    bool within;
  };
  // A y distance is weighted by 4/3 before the comparison: 26.25 becomes exactly 35, which is not
  // below 35, while 26.2 becomes about 34.93. The sign of the difference does not matter.
  for (Case c : {Case{26.25, false}, Case{26.2, true}, Case{-26.25, false}}) {
    target->y = 100 + c.dy;
    EXPECT_EQ(funcs::checkTargetDist(state, 35, "y"), c.within) << c.dy;
  }
  // Both comparisons are strict, so a distance of exactly 180 is neither within 180 nor beyond it.
  target->x = 280, target->y = 100;
  EXPECT_FALSE(funcs::checkTargetDist(state, 180, "x"));
  EXPECT_FALSE(funcs::checkTargetDist(state, 180, "x", ">"));
  target->x = 281;
  EXPECT_TRUE(funcs::checkTargetDist(state, 180, "x", ">"));
  target->x = 100, target->y = 130;  // weighted: 40
  EXPECT_NEAR(funcs::getTargetDist(state), 40, 1e-9);
  // The same check called the way a script calls it: the weighted distance 40 is below 41.
  Value check = state.global("aiFuncs").table()->get("checkTargetDist");
  EXPECT_EQ(state.invoke(check, {41, "xy"}).first(), Value(true));
}

TEST_F(AiFuncsTest, NoTargetNamesTheObjectItself) {
  me->x = 300;
  target->x = 900;
  for (double none : {0.0, -1.0}) {
    rec->propertys.targetID = none;
    EXPECT_EQ(funcs::getTargetPosX(state), 300);
    funcs::lookAtTarget(state);
    EXPECT_EQ(me->dir, -1);  // compared with itself: left
  }
  // A skill must be chosen here, or closeToTarget would return false for the lack of one and the
  // target would not be tested.
  rec->propertys.skillID = 1;
  EXPECT_FALSE(funcs::closeToTarget(state, 0, 1, false, false));  // -1: nobody
  EXPECT_TRUE(rec->nextActions.empty());
  // 0 is the object itself, which lives: the approach goes on as for any living target.
  rec->propertys.targetID = 0;
  EXPECT_TRUE(funcs::closeToTarget(state, 0, 1, false, false));
}

TEST_F(AiFuncsTest, StandPausesForItsShareOfTheTime) {
  struct Case {
    double activity, tm, pause;
  };
  // The pause is tm times (1 - activity): 0.5 of 1 s gives 0.5. The second and third cases come to
  // zero, one through the activity and one through the time, and get 0.01 instead.
  for (Case c : {Case{0.5, 1, 0.5}, Case{1, 1, 0.01}, Case{0, 0, 0.01}, Case{0, 2, 2}}) {
    rec->propertys.activityValue = c.activity;
    funcs::stand(state, c.tm);
    ASSERT_EQ(path().moveList.size(), 1u);
    EXPECT_DOUBLE_EQ(path().moveList[0].timeLength, c.pause);
    EXPECT_EQ(path().moveList[0].act, 1);
    EXPECT_EQ(path().moveList[0].dir, facing::kKeep);
  }
}

TEST_F(AiFuncsTest, RandomWalkNeverPicksItsOwnCell) {
  // Screen 0-900 by band 0-300: cells 100 x 60. The object sits in column 4, row 2.
  me->x = 450, me->y = 150;
  // Nine columns by five rows make 45 cells, and leaving out the object's own gives 44 picks. Its
  // own cell has index 2 * 9 + 4 = 22, so picks 1 to 22 map to cells 0 to 21 and picks 23 to 44 to
  // cells 23 to 44.
  for (int pick = 1; pick <= 44; ++pick) {
    world.ints = {static_cast<double>(pick)};
    // These draws put the goal strictly inside its cell, so that dividing by the cell size gives
    // back the column and row.
    world.floats = {0.5, 0.5};
    funcs::randomWalk(state, 1);
    Point goal = pathEnd();
    int col = static_cast<int>(goal.x / 100), row = static_cast<int>(goal.y / 60);
    EXPECT_FALSE(col == 4 && row == 2) << pick;
    int expected = pick - 1 >= 2 * 9 + 4 ? pick : pick - 1;
    EXPECT_EQ(row * 9 + col, expected) << pick;
  }
  ASSERT_FALSE(rec->nextActions.empty());
  // Left of the screen counts as column 0: its first pick is the cell after (0, 0).
  me->x = -500, me->y = 10;
  world.ints = {1};
  world.floats = {0, 0};
  funcs::randomWalk(state, 1);
  EXPECT_EQ(pathEnd().x, 100);
  EXPECT_EQ(pathEnd().y, 0);
}

TEST_F(AiFuncsTest, AroundTargetTakesASlotOnTheFreerSide) {
  me->x = 100, me->y = 150;
  target->x = 450, target->y = 150;
  rec->propertys.targetID = 2;
  AroundData& around = targetRec->aroundData;
  // Three right slots free, five left: a left slot.
  around.slots[around.right[0]].idx = 8;
  around.slots[around.right[1]].idx = 9;
  // The 10 among the draws is added to the goal's x, as the expected end point below shows.
  world.ints = {1, 10, 0};
  funcs::aroundTarget(state, 400, 2);
  const AroundSlot& taken = around.slots[around.left[0]];
  // A slot's idx holds the id of the object that occupies it, and -1 marks it free.
  EXPECT_EQ(taken.idx, 1);
  EXPECT_NEAR(pathEnd().x, 450 + taken.x * 400 + 10, 1e-9);
  EXPECT_EQ(path().moveList[0].dir, facing::kTarget);
  ASSERT_EQ(rec->nextActions.size(), 1u);
  EXPECT_EQ(rec->nextActions[0].size(), 2u);

  // Three and three: a right slot.
  around.slots[around.left[1]].idx = 8;
  // The slot taken by the first call still counts as occupied, so each side has lost its first two
  // slots. A tie goes to the right, where the third in the list is the first free one.
  world.ints = {1, 0, 0};
  funcs::aroundTarget(state, 400, 2);
  EXPECT_EQ(around.slots[around.right[2]].idx, 1);
}

TEST_F(AiFuncsTest, AroundTargetMirrorsAnOffsetBeyondTheScreen) {
  target->x = 600, target->y = 150;
  rec->propertys.targetID = 2;
  AroundData& around = targetRec->aroundData;
  for (std::size_t i : around.left)
    around.slots[i].idx = 9;  // right side only
  std::size_t slot = around.right[0];
  // Which right slot comes first depends on the sort keys, and right slots differ in x, so the
  // value is fixed here to make the offset 0.8 * 400 + 10 = 330.
  around.slots[slot].x = 0.8;
  world.ints = {1, 10, 0};
  funcs::aroundTarget(state, 400, 2);
  EXPECT_NEAR(pathEnd().x, 600 - 330, 1e-9);  // 930 is beyond the right edge 900
}

TEST_F(AiFuncsTest, AroundTargetStandsWithoutASlotToTake) {
  // Slots belong to the target's record, so a target without one offers none and the object pauses
  // for the given time instead.
  rec->propertys.targetID = 5;  // no record
  funcs::aroundTarget(state, 400, 2);
  EXPECT_EQ(path().moveList.size(), 1u);
  EXPECT_EQ(path().moveList[0].timeLength, 2);
  EXPECT_TRUE(rec->nextActions.empty());

  rec->propertys.targetID = 2;
  // The other way to find no slot: the target has a record, but object 9 holds all its places.
  for (AroundSlot& s : targetRec->aroundData.slots)
    s.idx = 9;
  funcs::aroundTarget(state, 400, 3);
  EXPECT_EQ(path().moveList[0].timeLength, 3);
  EXPECT_TRUE(rec->nextActions.empty());
}

TEST_F(AiFuncsTest, AroundTargetClampsTheGoalIntoTheBand) {
  target->x = 450, target->y = 290;
  rec->propertys.targetID = 2;
  AroundData& around = targetRec->aroundData;
  for (std::size_t i : around.right)
    around.slots[i].idx = 9;
  // Take the deepest left slot (y 55).
  for (std::size_t i : around.left)
    around.slots[i].idx = around.slots[i].y == 55 ? -1 : 9;
  // A slot 55 deep at a target on y 290 lies past the band's top at 300, and the fourth draw is
  // taken off that edge: 300 - 3 = 297.
  world.ints = {1, 0, 0, 3};
  funcs::aroundTarget(state, 100, 1);
  EXPECT_EQ(pathEnd().y, 297);
}

TEST_F(AiFuncsTest, AttackPositionDrawsYThenLeftThenRight) {
  giveSkills({{1, 0, 300, 100, 0, 0}});
  rec->propertys.skillID = 1;
  rec->propertys.targetID = 2;
  target->x = 500, target->y = 100;
  me->x = 100;
  // The draws are offsets from the target at (500, 100): y becomes 50, the left point 500 - 240 =
  // 260 and the right point 500 + 250 = 750.
  world.floats = {-50, 240, 250};
  Point p = aiGetCanAttackPosition(state);
  // Both sides are drawn even though one point is thrown away, so the number of draws does not
  // depend on where the object stands.
  EXPECT_EQ(world.floatDraws, 3);
  EXPECT_EQ(p.y, 50);
  EXPECT_EQ(p.x, 260);  // the left point is nearer
  // From 800 the right point is 50 away and the left one 540, so the right one wins.
  me->x = 800;
  world.floats = {500, 240, 250};
  p = aiGetCanAttackPosition(state);
  EXPECT_EQ(p.y, 300);  // clamped to the top
  EXPECT_EQ(p.x, 750);
  // The left point would be 20 - 240 = -220, off the screen, which leaves the right one.
  target->x = 20;
  world.floats = {0, 240, 250};
  EXPECT_EQ(aiGetCanAttackPosition(state).x, 270);  // at least 50 inside the screen
}

TEST_F(AiFuncsTest, ChosenSkillWithoutARecordAttacksInPlace) {
  rec->propertys.skillID = 9;
  rec->propertys.targetID = 2;
  me->x = 100, me->y = 400;
  target->x = 800;
  // Emptied so that the single line counted below is the one logged for the missing skill.
  state.log().clear();
  // The object's own position comes back, with y brought from 400 down to the band's top.
  Point p = aiGetCanAttackPosition(state);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 300);
  EXPECT_EQ(state.log().lines().size(), 1u);
  // The target is 700 away, but with no skill record there is no reach to fail, so the attack
  // counts as possible.
  EXPECT_TRUE(funcs::getIsCanAttack(state));
  funcs::moveToAttack(state, 0.1, 1, false, false);
  EXPECT_TRUE(me->callsOf("aiWander").empty());
  ASSERT_EQ(rec->nextActions.size(), 1u);  // attack on the next think
}

TEST_F(AiFuncsTest, MoveToAttackOutOfReachWalksThenFacesPausesAndAttacks) {
  giveSkills({{1, 0, 200, 60, 0, 0}});
  rec->propertys.skillID = 1;
  rec->propertys.targetID = 2;
  target->x = 600, target->y = 100;
  me->x = 100, me->y = 100;
  // The target is 500 away and the skill reaches 200, so the object has to walk first. The three
  // follow-ups go into separate groups, which keeps turning, pausing and attacking in that order.
  funcs::moveToAttack(state, 0.1, 1, false, false);
  EXPECT_EQ(path().moveList[0].dir, facing::kTravel);
  ASSERT_EQ(rec->nextActions.size(), 3u);
  Value lib = state.global("aiFuncs");
  EXPECT_EQ(rec->nextActions[0][0].func, lib.table()->get("lookAtTarget"));
  EXPECT_EQ(rec->nextActions[1][0].func, lib.table()->get("stand"));
  EXPECT_EQ(rec->nextActions[2][0].func, lib.table()->get("attack"));
}

// The library finds the members it queues where they stood at the last read: a library that a
// script replaced, or a member it took out, is what the next approach queues.
TEST_F(AiFuncsTest, QueuedMembersAreReadFromTheLibraryAsItIsNow) {
  giveSkills({{1, 0, 200, 60, 0, 0}});
  rec->propertys.skillID = 1;
  rec->propertys.targetID = 2;
  target->x = 600, target->y = 100;
  auto approach = [&] {
    // Cleared so that indexes 0 to 2 belong to this approach and not to an earlier one.
    rec->nextActions.clear();
    me->x = 100, me->y = 100;
    funcs::moveToAttack(state, 0.1, 1, false, false);
    EXPECT_EQ(rec->nextActions.size(), 3u);
  };
  // This first run lets the library find its members in the original table before the table is
  // replaced.
  approach();
  auto own = runtime::Table::make();
  // An extra leading key and another order of insertion put the members at other places than in
  // the original library, so a position remembered from there would miss them.
  own->set("first", Value(1));
  for (const char* name : {"attack", "stand", "lookAtTarget"}) {
    own->set(name,
             Value(runtime::makeFunction(
                 name, [](runtime::State&, runtime::Args) -> runtime::ValueList { return {}; })));
  }
  state.setGlobal("aiFuncs", own);
  approach();
  EXPECT_EQ(rec->nextActions[0][0].func, own->get("lookAtTarget"));
  EXPECT_EQ(rec->nextActions[1][0].func, own->get("stand"));
  EXPECT_EQ(rec->nextActions[2][0].func, own->get("attack"));
  // Setting nil takes the member out. Its group is still queued, with a nil function, so the
  // attack keeps its place as the third.
  own->set("stand", Value());
  approach();
  EXPECT_TRUE(rec->nextActions[1][0].func.isNil());
  EXPECT_EQ(rec->nextActions[2][0].func, own->get("attack"));
}

// A library function finds the bound object's record when it first needs it: on an object without
// one, the host's own answers still come, and a function that needs the record raises before it
// has the host do anything.
TEST_F(AiFuncsTest, WithoutARecordOnlyWhatNeedsTheRecordFails) {
  // Bound but never passed through aiInitMyAiObj, so the store has no record for object 3.
  testing::FakeObjHost& bare = bind(3);
  bare.x = 321;
  EXPECT_EQ(funcs::getMyPosX(state), 321);
  funcs::setMyDir(state, 1);
  EXPECT_EQ(bare.dir, 1);
  // Turning the object may have been logged as a host call, and the check at the end needs a log
  // that starts empty.
  bare.calls.clear();
  // The unary plus turns each lambda into a plain function pointer, because the list needs one
  // common element type.
  for (auto needsRecord : {+[](runtime::State& s) { funcs::stand(s, 1); },
                           +[](runtime::State& s) { funcs::setTarget(s, "minDist"); },
                           +[](runtime::State& s) { funcs::lookAtTarget(s); }}) {
    try {
      needsRecord(state);
      ADD_FAILURE() << "no error without a record";
    } catch (const runtime::ScriptError& e) {
      EXPECT_STREQ(e.what(), "no AI record of object 3");
    }
  }
  EXPECT_TRUE(bare.calls.empty());
}

TEST_F(AiFuncsTest, MoveToAttackOfADeadTargetDoesNothing) {
  giveSkills({{1, 0, 200, 60, 0, 0}});
  rec->propertys.skillID = 1;
  rec->propertys.targetID = 2;
  // The skill and target are otherwise valid and out of reach, so death alone stops the approach.
  target->dead = true;
  funcs::moveToAttack(state, 0.1, 1, false, false);
  EXPECT_TRUE(rec->nextActions.empty());
  EXPECT_TRUE(me->callsOf("aiWander").empty());
}

TEST_F(AiFuncsTest, CloseToTargetWithoutASkillSaysSo) {
  // A fresh record has skill -1. The spoken line is the only host call, which shows that no walk
  // was started.
  EXPECT_FALSE(funcs::closeToTarget(state, 0, 1, false, Value()));
  EXPECT_EQ(me->calls, std::vector<std::string>{"aiStoryTalk(0, 0, 没选技能)"});
}

TEST_F(AiFuncsTest, GoBackInScreenAtTheCentreDoesNothing) {
  // The middle of a screen from 0 to 900 is 450, where neither edge is the nearer one to come back
  // from.
  me->x = 450;
  funcs::goBackInScreen(state, 1, 10, true);
  EXPECT_TRUE(me->calls.empty());
  me->x = 1200, me->y = 40;
  // The goal's x is the right edge less the margin, 900 - 100 = 800, and its y is the drawn 120,
  // not the object's own 40.
  world.floats = {120};
  funcs::goBackInScreen(state, 1.5, 100, true);
  EXPECT_EQ(pathEnd().x, 800);
  EXPECT_EQ(pathEnd().y, 120);
}

TEST_F(AiFuncsTest, GoBackBornPosFacesItsBornDirectionAfterArriving) {
  rec->propertys.bornX = 50, rec->propertys.bornY = 60, rec->propertys.bornDir = 1;
  me->x = 400, me->y = 60;
  funcs::goBackBornPos(state, 0, true);
  EXPECT_EQ(pathEnd().x, 50);
  ASSERT_EQ(rec->nextActions.size(), 1u);
  EXPECT_EQ(rec->nextActions[0][0].args, ai_obj::ActionArgs{1});

  // The first call's group is still waiting and would make the count below 2.
  rec->nextActions.clear();
  funcs::goBackBornPos(state, 1, false);  // a pause first, the walk queued behind it
  EXPECT_EQ(path().moveList[0].act, 1);
  ASSERT_EQ(rec->nextActions.size(), 1u);
  ASSERT_EQ(rec->nextActions[0].size(), 2u);
  // Taken as a copy because the invoked actions work on the same record, and a change to its queue
  // would invalidate a reference into it.
  ActionGroup group = rec->nextActions[0];
  for (const QueuedAction& a : group)
    state.invoke(a.func, runtime::Args(a.args.data(), a.args.size()));
  EXPECT_EQ(pathEnd().x, 50);
  EXPECT_EQ(me->dir, 1);
}

TEST_F(AiFuncsTest, ClearActionDropsTheQueueEndsThePathAndFreesTheSlot) {
  // The slot to free is looked up at the current target, so the target has to be set for slot 3 to
  // be released.
  rec->propertys.targetID = 2;
  targetRec->aroundData.slots[3].idx = 1;
  rec->nextActions.push_back({});
  funcs::clearAction(state);
  EXPECT_TRUE(rec->nextActions.empty());
  EXPECT_TRUE(rec->isClearAllAction);
  EXPECT_EQ(targetRec->aroundData.slots[3].idx, -1);
}

TEST_F(AiFuncsTest, TalkRandomTypePicksALineOfItsType) {
  rec->addTalk("one", "normal");
  rec->addTalk("two", "angry");
  rec->addTalk("three", "normal");
  // The draw counts only lines of the asked type: the second "normal" line is "three". A type
  // without lines, such as "sad", makes no host call.
  world.ints = {2};
  funcs::talkRandomType(state, "normal");
  funcs::talkRandomType(state, "sad");
  EXPECT_EQ(me->calls, std::vector<std::string>{"aiStoryTalk(0, 0, three)"});
}

TEST_F(AiFuncsTest, SetTargetTellsTheHostEvenWhenNoneIsFound) {
  // The host answers 0, nobody found, and that answer is both stored and passed back to it.
  me->target = 0;
  funcs::setTarget(state, "minDist");
  EXPECT_EQ(rec->propertys.targetID, 0);
  EXPECT_EQ(me->calls, std::vector<std::string>{"aiSetTarget(0)"});
  funcs::setTargetWithPlayer(state);
  EXPECT_EQ(rec->propertys.targetID, 1000000);
}

TEST_F(AiFuncsTest, AwayStepsBackOrPassesTheTargetAtTheEdge) {
  rec->propertys.targetID = 2;
  me->x = 300, me->y = 100;
  target->x = 400, target->y = 200;
  // The target is on the right, so the object steps 100 to the left and keeps its y.
  funcs::away(state, 100, 40);
  EXPECT_EQ(pathEnd().x, 200);
  EXPECT_EQ(pathEnd().y, 100);
  me->x = 100;
  // The far side is the target's x plus the distance, 400 + 100 = 500, and y drops by the third
  // argument, 100 - 40 = 60.
  funcs::away(state, 100, 40);  // 0 is left of the margin: to the far side, and down
  EXPECT_EQ(pathEnd().x, 500);
  EXPECT_EQ(pathEnd().y, 60);
}

TEST_F(AiFuncsTest, SendToCopyDispatchesItsValuesToTheAiGroup) {
  Value got;
  state.define("listener", [&got](runtime::State&, runtime::Args a) -> runtime::ValueList {
    got = runtime::arg(a, 0);
    return {};
  });
  state.call("addEventListener", {"ai", "ping", 1, state.global("listener")});
  Value send = state.global("aiFuncs").table()->get("sendToCopy");
  // The first value names the event, and the rest reach the listener as the array under "datas".
  state.invoke(send, {"ping", 3, "x"});
  ASSERT_TRUE(got.isTable());
  EXPECT_EQ(got.table()->get("eventGroup"), Value("ai"));
  EXPECT_EQ(got.table()->get("datas").table()->array(), (std::vector<Value>{3, "x"}));
}

TEST_F(AiFuncsTest, InScreenAllowsTheGivenMargin) {
  me->x = -5;
  EXPECT_TRUE(funcs::getIsInScreen(state, 10));
  // The margin itself is excluded: at -5 a margin of 5 is not enough.
  EXPECT_FALSE(funcs::getIsInScreen(state, 5));
  me->x = 905;
  EXPECT_TRUE(funcs::getIsInScreen(state, 10));
}

TEST_F(AiFuncsTest, EveryRecordIsListed) {
  Value ids = state.call("aiGetAllAiIDs", {}).first();
  ASSERT_TRUE(ids.isTable());
  std::vector<double> seen;
  for (const Value& e : ids.table()->array())
    seen.push_back(e.table()->get("idx").number());
  // Sorted because the order in which the records are listed is not part of the check.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<double>{1, 2}));
}

}  // namespace
}  // namespace arpg::script::ai_obj
