/*
 * Checks how a flat list of points becomes timed legs and how updates carry an object along them.
 * aiMakeMoveToData builds the legs in the record and starts the host's wander, and aiWanderUpdate
 * then spends the elapsed time on them, turning, animating and placing the object. It returns 0
 * while the path goes on and 1 once it is over. The tests pick times and speeds so that leg ends
 * fall at known moments within an update.
 */
#include "script/ai_obj/ai_path.hpp"

#include <gtest/gtest.h>

#include <array>

#include "fake_obj_host.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

struct AiPathTest : ::testing::Test, testing::AiStateFixture {
  AiPathTest() {
    me = &bind(1);
    state.call("aiInitMyAiObj", {});
    rec = aiStore(state).find(1).get();
    me->calls.clear();
  }
  // posArr holds four numbers per point: x, y, facing code, and a last one that is 0 for walking
  // and otherwise makes a pause. A leg joins two neighbouring points and takes its facing and
  // action from the second.
  void make(std::initializer_list<double> posArr, double speed) {
    std::vector<double> p(posArr);
    aiMakeMoveToData(state, p, speed);
  }
  int update(double dt) { return aiWanderUpdate(state, dt); }
  testing::FakeObjHost* me = nullptr;
  AiRecord* rec = nullptr;
};

TEST_F(AiPathTest, LegsLastTheirWeightedLengthOverTheSpeed) {
  // The y part is weighted by 4/3, so 30 up counts as 40 and takes as long as 40 across.
  make({0, 0, 2, 0, 0, 30, 2, 0, 40, 30, 2, 0}, 20);
  ASSERT_EQ(rec->moveData.moveList.size(), 2u);
  EXPECT_NEAR(rec->moveData.moveList[0].timeLength, 2, 1e-12);  // 40 / 20
  EXPECT_NEAR(rec->moveData.moveList[1].timeLength, 2, 1e-12);
  EXPECT_EQ(me->calls, std::vector<std::string>{"aiWander(0, 2)"});
}

TEST_F(AiPathTest, StandPathPlaysIdleKeepsFacingAndEndsWhenItsTimeIsUp) {
  me->x = 100, me->y = 50;
  // The same point twice with a pause of 1 s. The steps 0.5, 0.25 and 0.25 add up to exactly 1,
  // which already ends the path, and the idle action is started once, not in each update.
  make({100, 50, 0, 0, 100, 50, 0, 1}, 0);
  EXPECT_EQ(me->calls, std::vector<std::string>{"aiWander(0, 1)"});
  me->calls.clear();
  EXPECT_EQ(update(0.5), 0);
  EXPECT_EQ(update(0.25), 0);
  EXPECT_EQ(update(0.25), 1);
  EXPECT_EQ(me->callsOf("aiPlayAction"), std::vector<std::string>{"aiPlayAction(1)"});
  EXPECT_TRUE(me->callsOf("aiChangeDir").empty());
  EXPECT_EQ(me->x, 100);
  EXPECT_EQ(me->y, 50);
}

TEST_F(AiPathTest, OneUpdateCrossesIntoTheNextLegWithTheSurplus) {
  // Leg 1 lasts 0.5 s (50 units at 100), leg 2 a pause of 1 s facing right.
  make({0, 100, 0, 0, 50, 100, -1, 0, 50, 100, 1, 1}, 100);
  me->calls.clear();
  // Leg 1 uses 0.5 s and the other 0.2 s go to leg 2. Both legs set their facing and action, but
  // the position is written once, after the last of them.
  EXPECT_EQ(update(0.7), 0);
  const MoveData& md = rec->moveData;
  // The index counts from 1, so 2 is the leg at moveList[1].
  EXPECT_EQ(md.index, 2u);
  EXPECT_NEAR(md.moveList[1].time, 0.2, 1e-12);
  EXPECT_EQ(me->calls,
            (std::vector<std::string>{"aiChangeDir(-1)", "aiPlayAction(2)", "aiChangeDir(1)",
                                      "aiPlayAction(1)", "aiSetObjPos(50, 100)"}));
}

TEST_F(AiPathTest, TravelFacingFollowsTheWayOfTravel) {
  me->x = 100;
  // Two seconds to the right, a pause of one second, then one second back to the left.
  make({100, 0, 2, 0, 300, 0, 2, 0, 300, 0, 2, 1, 200, 0, 2, 0}, 100);
  update(0.5);
  EXPECT_EQ(me->dir, 1);
  update(1.6);  // onto the pause: compared with the last point, still travelling right
  EXPECT_EQ(me->dir, 1);
  update(0.1);  // no x movement faces left
  EXPECT_EQ(me->dir, -1);
  // At 3.7 s in all, the object is 0.7 s into the way back.
  update(1.5);  // walking back
  EXPECT_EQ(me->dir, -1);
}

TEST_F(AiPathTest, TargetFacingWithoutATargetTurnsIntoTravelForGood) {
  // The object is in the world but not chosen as the target yet, so the first update finds none.
  auto& target = world.add(5);
  target.x = 0;
  make({100, 0, 3, 0, 300, 0, 3, 0}, 100);
  update(0.2);  // no target: code 2, faces its travel
  EXPECT_EQ(me->dir, 1);
  EXPECT_EQ(rec->moveData.moveList[0].dir, facing::kTravel);
  rec->propertys.targetID = 5;  // a target behind it no longer matters
  update(0.2);
  EXPECT_EQ(me->dir, 1);

  // The change of code was made in the old path's leg, so a new path starts with code 3 again and
  // now finds the target.
  make({300, 0, 3, 0, 500, 0, 3, 0}, 100);
  update(0.2);
  EXPECT_EQ(me->dir, -1);  // faces the target at x 0 while it walks right
}

TEST_F(AiPathTest, RefusedWanderEndsThePathBeforeItMoves) {
  make({0, 0, 2, 0, 100, 0, 2, 0}, 100);
  me->calls.clear();
  // Refused only after the path was made, so it is the update that asks. Just 0.1 s of a 1 s leg
  // would have passed, so the end comes from the refusal.
  me->canWander = false;
  EXPECT_EQ(update(0.1), 1);
  EXPECT_TRUE(me->calls.empty());
}

TEST_F(AiPathTest, MovingLegWithoutSpeedEndsAtOnceWithoutMoving) {
  me->x = 10, me->y = 20;
  // At speed 0 the 390 units have no usable duration, so the path ends in the first update with
  // the object where it was.
  make({10, 20, 2, 0, 400, 20, 2, 0}, 0);
  me->calls.clear();
  EXPECT_EQ(update(0.05), 1);
  EXPECT_TRUE(me->callsOf("aiSetObjPos").empty());
  EXPECT_EQ(me->x, 10);
}

TEST_F(AiPathTest, PathWithoutLegsIsOverAtOnce) {
  // One point has no neighbour to form a leg with.
  make({10, 20, 2, 0}, 100);
  EXPECT_EQ(update(0.05), 1);
}

TEST_F(AiPathTest, FollowingExtendsTheLastLegAndIsNotOverInThatUpdate) {
  int asked = 0;
  state.define("more", [&](runtime::State&, runtime::Args) -> runtime::ValueList {
    ++asked;
    return Value(true);
  });
  state.define("next", [](runtime::State&, runtime::Args) -> runtime::ValueList {
    auto p = runtime::Table::make();
    p->set("x", 200);
    p->set("y", 0);
    return Value(p);
  });
  PathOptions options;
  options.checkNextMoveFunc = state.global("more");
  options.nextPosFunc = state.global("next");
  // The time during which the path may still be extended, counted from its start.
  options.followTime = 0.8;
  std::array<double, 8> posArr{0, 0, 2, 0, 50, 0, 2, 0};
  aiMakeMoveToData(state, posArr, 100, options);
  // The new leg starts at x 50, and the remaining 0.1 s at speed 100 brings the object to 60.
  EXPECT_EQ(update(0.6), 0);  // leg 1 (0.5 s) ran out and a leg to x 200 was added
  EXPECT_EQ(rec->moveData.moveList.size(), 2u);
  EXPECT_EQ(rec->moveData.index, 2u);
  EXPECT_NEAR(me->x, 60, 1e-9);
  EXPECT_EQ(update(0.3), 0);  // follow time 0.9: no more extensions
  // The added leg runs out here, but 0.8 s have passed, so the path ends without asking again, and
  // the surplus time does not carry the object beyond 200.
  EXPECT_EQ(update(2), 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(me->x, 200);
}

TEST_F(AiPathTest, BreakFunctionEndsThePath) {
  state.define("stop",
               [](runtime::State&, runtime::Args) -> runtime::ValueList { return Value(true); });
  PathOptions options;
  options.breakFunc = state.global("stop");
  // The leg would last 5 s, so an end after 0.1 s can only come from the break function.
  std::array<double, 8> posArr{0, 0, 2, 0, 500, 0, 2, 0};
  aiMakeMoveToData(state, posArr, 100, options);
  EXPECT_EQ(update(0.1), 1);
}

}  // namespace
}  // namespace arpg::script::ai_obj
