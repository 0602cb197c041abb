// The hero's auto-play as its graph in assets/ai/ plays it, for the party leader and the others.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "fake_obj_host.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

constexpr double kPlayer = 1000000;  // the fake's player index

// A member at (500, 100) without skill records (it attacks where it stands), the player at
// (400, 100) and one enemy at (600, 100).
struct HeroAutoPlayTest : ::testing::Test, testing::AiStateFixture {
  static constexpr double kMe = 1, kEnemy = 2;
  // The init runs last, when the screen, the player, the enemy and the target are in place, and
  // each test starts from its result. The three pointers are kept while further objects are added,
  // so the world must not move its objects.
  HeroAutoPlayTest() {
    world.screenLeft = 0, world.screenRight = 1000;
    world.bandBottom = 0, world.bandTop = 300;
    state.load("ai_obj/ai_11");
    player = &world.add(kPlayer);
    player->x = 400, player->y = 100;
    enemy = &world.add(kEnemy);
    enemy->x = 600, enemy->y = 100;
    me = &bind(kMe);
    me->x = 500, me->y = 100, me->target = kEnemy;
    call("doInit_11");
  }
  // Prepares the record of kMe before the function itself. The result is dropped, so a test that
  // needs one goes through state.call.
  void call(const std::string& name, std::initializer_list<Value> a = {}) {
    state.call("aiLazyInit", {Value(kMe)});
    state.call(name, a);
  }
  // One think from a clean start: `floats` replaces the draws left from before, and an attack
  // queued by the last think is removed so that the graph runs again. Moving the clock does not
  // run the countdowns; a test calls their event itself.
  void think(std::deque<double> floats = {}) {
    world.floats = std::move(floats);
    me->calls.clear();
    rec().nextActions.clear();
    call("doThink_11");
    world.now += 1000;
  }
  AiRecord& rec() { return *aiStore(state).find(kMe); }
  double own(const char* p) { return rec().propertys.own->get(p).number(); }
  void setOwn(const char* p, double v) { rec().propertys.own->set(Value(p), Value(v)); }
  // Needs a walk to have been ordered. paused and walkedTo look for an aiWander call of this think
  // first, so that a leg from an earlier think cannot pass for a new one.
  const MoveSegment& lastLeg() { return rec().moveData.moveList.back(); }
  // A pause is a walk whose leg ends at the x where it starts, so its length in time is what sets
  // it apart.
  bool paused(double seconds) {
    return !me->callsOf("aiWander").empty() && lastLeg().from.x == lastLeg().to.x &&
           lastLeg().timeLength == seconds;
  }
  bool walkedTo(double x, double y) {
    return !me->callsOf("aiWander").empty() && lastLeg().to.x == x && lastLeg().to.y == y;
  }
  testing::FakeObjHost* me = nullptr;
  testing::FakeObjHost* enemy = nullptr;
  testing::FakeObjHost* player = nullptr;
};

// num3, num2 and num stand for skills 3, 2 and 1; the first one at or below 0 is chosen and set
// back to 10. A refused skill passes to the next lower one whatever its countdown, and at last to
// 9, but only the first choice is spent: with {0, 5, 5} and 3 and 2 refused, skill 1 is used and
// the values end at 10, 5, 5.
TEST_F(HeroAutoPlayTest, OneCountdownIsSpentPerThinkInTheOrderThreeTwoOneWithNineToFallBackOn) {
  struct Case {
    double num3, num2, num;
    std::set<double> refused;
    double skill;
    double num3After, num2After, numAfter;
  };
  const Case cases[] = {
      {0, 0, 0, {}, 3, 10, 0, 0},     {1, -2, 0, {}, 2, 1, 10, 0},
      {1, 1, -3, {}, 1, 1, 1, 10},    {0.5, 0.5, 0.5, {}, 9, 0.5, 0.5, 0.5},
      {0, 0, 5, {3}, 2, 10, 0, 5},  // num3 is reset, not num2
      {0, 5, 5, {3, 2}, 1, 10, 5, 5}, {0, 5, 5, {3, 2, 1}, 9, 10, 5, 5},
      {5, 0, 5, {2}, 1, 5, 10, 5},    {5, 0, 5, {2, 1}, 9, 5, 10, 5},
      {5, 5, 0, {1}, 9, 5, 5, 10},
  };
  for (const Case& c : cases) {
    // num1 at 1 marks an engagement already under way; at 0 the think would spend itself on the
    // opening pause.
    setOwn("num1", 1);
    setOwn("num3", c.num3), setOwn("num2", c.num2), setOwn("num", c.num);
    me->refusedSkills = c.refused;
    think();
    std::string at = ::testing::PrintToString(std::vector<double>{c.num3, c.num2, c.num});
    EXPECT_EQ(rec().propertys.skillID, c.skill) << at;
    EXPECT_EQ(own("num3"), c.num3After) << at;
    EXPECT_EQ(own("num2"), c.num2After) << at;
    EXPECT_EQ(own("num"), c.numAfter) << at;
    EXPECT_EQ(rec().nextActions.size(), 1u) << at << ": the attack, queued for the next think";
  }
}

TEST_F(HeroAutoPlayTest, ADeadTargetAtTheApproachStartsNothingAndTheCountdownStaysSpent) {
  setOwn("num1", 1), setOwn("num3", 0);
  enemy->dead = true;
  think();
  EXPECT_TRUE(rec().nextActions.empty());
  EXPECT_TRUE(me->callsOf("aiWander").empty());
  // The countdown is reset before the approach tests the target for life.
  EXPECT_EQ(own("num3"), 10);
}

TEST_F(HeroAutoPlayTest, AnEngagementStartsWithAShortPauseAndEndsWithAPauseOfOneSecond) {
  EXPECT_EQ(own("num"), 5);
  EXPECT_EQ(own("num2"), 10);
  EXPECT_EQ(own("num3"), 15);
  // The draws scale the starting values 5, 10 and 15 in the order num, num2, num3: 0.2 of 5 is 1,
  // 0.4 of 10 is 4, 0.6 of 15 is 9.
  think({0.2, 0.4, 0.6});
  EXPECT_EQ(own("num1"), 1);
  EXPECT_DOUBLE_EQ(own("num"), 1);
  EXPECT_DOUBLE_EQ(own("num2"), 4);
  EXPECT_DOUBLE_EQ(own("num3"), 9);
  EXPECT_TRUE(paused(0.01));
  EXPECT_TRUE(rec().nextActions.empty());
  // Losing the target is what ends the engagement: num1 goes back to 0 in the same think that
  // pauses.
  me->target = 0;
  think();
  EXPECT_EQ(own("num1"), 0);
  EXPECT_TRUE(paused(1));
}

TEST_F(HeroAutoPlayTest, TheCountdownsFallEverySecondAndAreNotHeldAtZero) {
  // Six ticks take 5, 10 and 15 to -1, 4 and 9. A value below 0 still counts as due when a skill
  // is chosen.
  for (int i = 0; i < 6; ++i)
    call("_cEvent_11_127");
  EXPECT_EQ(own("num"), -1);
  EXPECT_EQ(own("num2"), 4);
  EXPECT_EQ(own("num3"), 9);
}

TEST_F(HeroAutoPlayTest, WithNoEnemyLeftTheLeaderWalksOnAndAMemberFollowsThePlayer) {
  me->target = 0;
  think();  // num1 starts at 0: no engagement ends here
  struct Case {
    bool leader;
    double playerX;
  };
  // The leader's cases come first because they expect a scale of 1, which the last case raises for
  // good. The leader walks to the right edge at its own height even with the player 400 behind; a
  // member 260 away goes to the player.
  for (Case c : {Case{true, 400}, Case{true, 100}, Case{false, 400}, Case{false, 240}}) {
    me->leader = c.leader;
    player->x = c.playerX;
    me->y = 120;
    think({0.5, 0.5});
    std::string at = std::to_string(c.leader) + " " + std::to_string(c.playerX);
    if (c.leader) {
      EXPECT_TRUE(walkedTo(1000, 120)) << at;
      EXPECT_EQ(rec().propertys.speedScale, 1) << at;
    } else if (c.playerX == 400) {
      // 100 along x and 20 along y weigh less than 250.
      EXPECT_TRUE(paused(0.1)) << at;
      EXPECT_EQ(rec().propertys.targetID, kPlayer) << at;
      // The event's type is there only between push and pop, so the handler has to be called
      // inside the pair.
      state.call("pushEvtData", {Value("evtType"), Value("target")});
      call("onEvent_11");
      state.call("popEvtData", {});
      EXPECT_EQ(me->callsOf("aiSetTarget").back(), "aiSetTarget(1000000)") << at;
    } else {
      EXPECT_TRUE(walkedTo(240, 100)) << at;
      EXPECT_EQ(rec().propertys.speedScale, 1.125) << at;
    }
  }
  // Nothing sets the scale back: the leader's next walk runs at it too.
  me->leader = true;
  think();
  EXPECT_EQ(rec().moveData.speed, me->speed * 1.125);
}

TEST_F(HeroAutoPlayTest, FarBehindThePlayerOrOffScreenItRunsToAPointNearThePlayer) {
  setOwn("num1", 1), setOwn("num3", 0);
  struct Case {
    double myX, playerX;
    bool runsBack;
    double scale;
  };
  // The limit along x is 550: 950 against 400 fights on, 951 runs back. In the last three cases
  // the player is at most 130 away, so the screen edge alone decides. The cases at scale 1 stand
  // before those at 1.2, since the scale stays once raised.
  const Case cases[] = {
      {950, 400, false, 1},  {951, 400, true, 1},     // 550 along x fights on
      {1029, 900, false, 1}, {1030, 900, true, 1.2},  // 29 beyond the edge is on screen
      {-30, 100, true, 1.2},
  };
  for (const Case& c : cases) {
    me->x = c.myX;
    player->x = c.playerX;
    // The enemy moves along at 50 from the member, so that a case that fights on has a target
    // close by.
    enemy->x = c.myX + 50;
    think({0.75, 0.25});
    std::string at = std::to_string(c.myX);
    // The draws shift the goal from the player's place: 0.75 gives 50 to the right and 0.25 gives
    // 25 down from y 100, where 0.5 would give no shift.
    EXPECT_EQ(walkedTo(c.playerX + 50, 75), c.runsBack) << at;
    EXPECT_EQ(rec().propertys.speedScale, c.scale) << at;
    if (!c.runsBack) {
      EXPECT_EQ(rec().nextActions.size(), 1u) << at << ": the attack";
    }
  }
}

TEST_F(HeroAutoPlayTest, AHitEndsTheRunningWalkAndTheNextThinkChoosesAgain) {
  me->target = 0, me->leader = true;
  think();
  ASSERT_TRUE(walkedTo(1000, 100));
  state.call("pushEvtData", {Value("evtType"), Value("hurt")});
  call("onEvent_11");
  state.call("popEvtData", {});
  // The hit only raises the flag; the walk ends when onWander next runs and returns 1.
  EXPECT_TRUE(rec().isClearAllAction);
  state.call("aiLazyInit", {Value(kMe)});
  EXPECT_EQ(state.call("onWander_11", {Value(0.01)}).first().number(), 1);
}

}  // namespace
}  // namespace arpg::script::ai_obj
