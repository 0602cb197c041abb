// The generic monster as its graph in assets/ai/ plays it, over queued random draws.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "fake_obj_host.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

// What one think started.
enum class Start { Attack, Circle, Pause, Nothing, WalkBack };

// Gives failures readable words in place of enum numbers. The switch has no default, so a compiler
// can warn when an enumerator is added without a name; the last return serves values outside the
// enum.
const char* nameOf(Start s) {
  switch (s) {
    case Start::Attack:
      return "attack walk";
    case Start::Circle:
      return "walk to a place around the target";
    case Start::Pause:
      return "pause";
    case Start::Nothing:
      return "nothing";
    case Start::WalkBack:
      return "walk back into view";
  }
  return "?";
}

// Sets up a monster at 500 and its enemy at 900 on a screen from 0 to 1000. The tests feed draws
// through think, which sorts the outcome into a Start, or send events through event, then look at
// the record and the noted calls.
struct GenericMonsterTest : ::testing::Test, testing::AiStateFixture {
  static constexpr double kMe = 1, kEnemy = 2;
  GenericMonsterTest() {
    world.screenLeft = 0, world.screenRight = 1000;
    world.bandBottom = 0, world.bandTop = 300;
    state.load("ai_obj/ai_2001");
    // The enemy has a record of its own, so it has places around it to offer.
    enemy = &bind(kEnemy);
    enemy->x = 900, enemy->y = 100;
    // Runs between the two binds, so it works on the enemy; the monster is bound afterwards and
    // gets its own doInit.
    state.call("aiInitMyAiObj", {});
    me = &bind(kMe);
    me->objectId = 100201;  // one skill, reach 160
    me->x = 500, me->y = 100, me->target = kEnemy;
    state.call("doInit_2001", {});
  }
  AiRecord& rec() { return *aiStore(state).find(kMe); }
  // Runs one think over the given draws and works out what began from its traces: whether aiWander
  // was called, whether the last segment moves, and how many actions wait in the queue.
  Start think(std::deque<double> ints, std::deque<double> floats = {}) {
    world.ints = std::move(ints);
    world.floats = std::move(floats);
    me->calls.clear();
    // The queue length decides the result below, so leftovers of an earlier think must go first.
    rec().nextActions.clear();
    state.call("aiLazyInit", {Value(kMe)});
    state.call("doThink_2001", {});
    world.now += 1000;
    if (me->callsOf("aiWander").empty())
      return Start::Nothing;
    const MoveSegment& to = rec().moveData.moveList.back();
    // A segment that ends where it starts is a stay. This is tested before the queue length, so a
    // pause is reported whatever is queued behind it.
    if (to.from.x == to.to.x && to.from.y == to.to.y)
      return Start::Pause;
    switch (rec().nextActions.size()) {
      case 3:
        return Start::Attack;  // turn, pause, attack
      case 1:
        return Start::Circle;  // pause and free the place
      default:
        return Start::WalkBack;
    }
  }
  // The event type lies on the event data stack only while onEvent runs; the pop keeps it from
  // reaching a later event.
  void event(const char* type) {
    state.call("aiLazyInit", {Value(kMe)});
    state.call("pushEvtData", {Value("evtType"), Value(type)});
    state.call("onEvent_2001", {});
    state.call("popEvtData", {});
  }
  testing::FakeObjHost* me = nullptr;
  testing::FakeObjHost* enemy = nullptr;
};

TEST_F(GenericMonsterTest, OnScreenTheDrawsChooseBetweenAttackCircleAndNothing) {
  struct Case {
    std::deque<double> draws;  // the random100 draws, then the library's
    Start starts;
  };
  // A first draw below 51 leads to a second one, where below 51 attacks and the rest circles. A
  // first draw of 51 or more tries below 50 for the attack, then below 51 for the circle, and
  // otherwise starts nothing.
  const Case cases[] = {
      {{50, 50}, Start::Attack},      // 51 passes twice
      {{50, 51}, Start::Circle},      // the second 51 fails
      {{51, 49}, Start::Attack},      // 51 fails, 50 passes
      {{51, 50, 50}, Start::Circle},  // 50 fails at 50, 51 passes
      {{51, 50, 51}, Start::Nothing}, {{100, 100, 100}, Start::Nothing},
  };
  for (const Case& c : cases) {
    Start got = think(c.draws);
    // The std::string on one side makes this a comparison of text; two char pointers would be
    // compared by address.
    EXPECT_EQ(nameOf(got), std::string(nameOf(c.starts))) << ::testing::PrintToString(c.draws);
    EXPECT_EQ(me->callsOf("aiSetTarget"), std::vector<std::string>{"aiSetTarget(2)"});
  }
}

TEST_F(GenericMonsterTest, ThirtyBeyondAnEdgeIsOffScreenAndTwentyNineIsOn) {
  struct Case {
    double x;
    Start starts;
    double goalX;  // of the walk back, with getRandom drawing 0.5
  };
  // From -29 or 1029 the target at 500 is 529 away, well past the reach of 160, so an attack has
  // to begin with a real walk.
  enemy->x = 500;
  const Case cases[] = {
      {1029, Start::Attack, 0},
      {1030, Start::WalkBack, 900},
      {-29, Start::Attack, 0},
      {-30, Start::WalkBack, 100},
  };
  for (const Case& c : cases) {
    me->x = c.x;
    Start got = think({1, 1}, {0.5, 0.5});
    EXPECT_EQ(nameOf(got), std::string(nameOf(c.starts))) << c.x;
    if (c.starts == Start::WalkBack) {
      // The goal lies 100 inside the crossed edge: 1000 - 100 = 900 on the right, 0 + 100 = 100 on
      // the left.
      EXPECT_EQ(rec().moveData.moveList.back().to.x, c.goalX) << c.x;
      EXPECT_EQ(rec().moveData.moveList.back().to.y, 0.5) << c.x;  // the band's draw
    }
  }
}

TEST_F(GenericMonsterTest, WithoutAnEnemyTheAttackAndTheCirclingArePausesOfOneSecond) {
  me->target = 0;
  EXPECT_EQ(think({50, 50}), Start::Pause);
  EXPECT_EQ(rec().moveData.moveList.back().timeLength, 1);
  EXPECT_EQ(think({50, 51}), Start::Pause);
  EXPECT_EQ(think({51, 50, 50}), Start::Pause);
  EXPECT_EQ(think({51, 50, 51}), Start::Nothing);
  event("target");
  // think empties the calls when it starts and event does not, so this list spans the last think
  // and the event after it.
  EXPECT_EQ(me->callsOf("aiSetTarget"),
            (std::vector<std::string>{"aiSetTarget(0)", "aiSetTarget(0)", "aiSetTarget(1)"}));
}

TEST_F(GenericMonsterTest, WithNoSkillReadyOrADeadTargetTheAttackStartsNothing) {
  me->objectId = 0;
  rec().skills.clear();
  EXPECT_EQ(think({50, 50}), Start::Nothing);
  EXPECT_TRUE(rec().nextActions.empty());
  me->objectId = 100201;
  state.call("aiLazyInit", {Value(kMe)});
  state.call("doClear_2001", {});
  // Clearing and initialising again with the object id restored undoes the lack of skills, which
  // leaves the dead target as the reason for the second result.
  state.call("doInit_2001", {});
  enemy->dead = true;
  EXPECT_EQ(think({50, 50}), Start::Nothing);
  EXPECT_TRUE(rec().nextActions.empty());
}

TEST_F(GenericMonsterTest, AHitLeavesTheQueueAndTheRunningWalk) {
  ASSERT_EQ(think({50, 50}), Start::Attack);
  event("hurt");
  EXPECT_EQ(rec().nextActions.size(), 3u);
  EXPECT_FALSE(rec().isClearAllAction);
  // A result of 0 lets the walk go on.
  EXPECT_EQ(state.call("onWander_2001", {Value(0.01)}).first().number(), 0);
}

TEST_F(GenericMonsterTest, InitAddsItsFourRowsAtZero) {
  for (const char* name : {"isHurt", "whoHurtMe", "num", "num2"})
    EXPECT_EQ(rec().propertys.own->get(name), Value(0.0)) << name;
  EXPECT_TRUE(rec().talks.empty());
}

}  // namespace
}  // namespace arpg::script::ai_obj
