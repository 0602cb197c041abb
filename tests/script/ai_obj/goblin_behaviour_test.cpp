// The standing goblin as its graph in assets/ai/ plays it.
#include <gtest/gtest.h>

#include "fake_obj_host.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

// The call is compared byte for byte, so these escapes must equal the talk text in the graph.
// Adjacent literals are joined after their escapes are read, so a break between two escapes
// changes nothing.
constexpr const char* kTaunt =
    "aiStoryTalk(0, 0, \xE6\x9D\xA5\xE6\x9D\xA5\xE6\x9D\xA5\xEF\xBC\x8C\xE9\x9D\xA0\xE8\xBF\x91"
    "\xE7\x82\xB9\xEF\xBC\x8C\xE8\xAE\xA9\xE4\xBD\xA0\xE7\x9C\x8B\xE7\x9C\x8B\xE6\x88\x91\xE7\x9A"
    "\x84\xE5\xAE\x9D\xE8\xB4\x9D!!!)";

// Places the goblin at 500, 100 on a screen from 0 to 1000. The calls made by doInit are dropped
// at the end, so the tests see just what their own thinks cause.
struct StandingGoblinTest : ::testing::Test, testing::AiStateFixture {
  StandingGoblinTest() {
    world.screenLeft = 0, world.screenRight = 1000;
    world.bandBottom = 0, world.bandTop = 300;
    state.load("ai_obj/ai_100101");
    enemy = &world.add(2);
    me = &bind(1);
    me->x = 500, me->y = 100, me->target = 2;
    state.call("doInit_100101", {});
    me->calls.clear();
  }
  void think() {
    state.call("aiLazyInit", {Value(1)});
    state.call("doThink_100101", {});
    world.now += 1000;
  }
  // Reads the graph's own row, which is kept in a table beside the fixed properties.
  double talkNum() { return aiStore(state).find(1)->propertys.own->get("TalkNum").number(); }
  testing::FakeObjHost* me = nullptr;
  testing::FakeObjHost* enemy = nullptr;
};

TEST_F(StandingGoblinTest, StrikesOnlyWithinReach) {
  struct Case {
    double dx, dy;
    bool attacks;
  };
  // Both limits are exclusive and work on absolute distances: 179 across and 26 in depth strike on
  // either side, while 180 across or 27 in depth is enough to prevent it.
  for (Case c :
       {Case{179, 26, true}, Case{-179, -26, true}, Case{180, 0, false}, Case{100, 27, false}}) {
    me->calls.clear();
    enemy->x = me->x + c.dx, enemy->y = me->y + c.dy;
    think();
    EXPECT_EQ(me->callsOf("aiAttackObj").size(), c.attacks ? 1u : 0u) << c.dx << " " << c.dy;
    EXPECT_EQ(me->callsOf("aiSetTarget"), std::vector<std::string>{"aiSetTarget(2)"});
  }
}

// TalkNum starts at 10, so the first think taunts at once and sets it to 0. Nine ticks are too few
// for another taunt; the tenth allows it.
TEST_F(StandingGoblinTest, TauntsWhileTheEnemyKeepsAwayAtMostEveryTenTicks) {
  enemy->x = me->x + 400, enemy->y = me->y;
  think();
  EXPECT_EQ(me->callsOf("aiStoryTalk"), std::vector<std::string>{kTaunt});
  EXPECT_EQ(talkNum(), 0);
  for (int tick = 0; tick < 9; ++tick)
    state.call("_cEvent_100101_25", {});
  think();
  // The calls are not cleared between thinks, so 1 means that no second taunt was added.
  EXPECT_EQ(me->callsOf("aiStoryTalk").size(), 1u);
  state.call("_cEvent_100101_25", {});
  think();
  EXPECT_EQ(me->callsOf("aiStoryTalk").size(), 2u);
}

TEST_F(StandingGoblinTest, OffScreenItWalksBackInAndNineBeyondTheEdgeIsStillOnScreen) {
  // Fixed before the goblin is moved, so the enemy stays at 900 for both positions.
  enemy->x = me->x + 400;
  me->x = 1009;
  think();
  EXPECT_TRUE(me->callsOf("aiWander").empty());
  me->x = 1010;
  think();
  ASSERT_EQ(me->callsOf("aiWander").size(), 1u);
  EXPECT_EQ(aiStore(state).find(1)->moveData.moveList.back().to.x, 900);
}

TEST_F(StandingGoblinTest, InitSetsItsRowsOverTheRecord) {
  const AiProperties& p = aiStore(state).find(1)->propertys;
  // The goblin stands at 500, 100, yet its born position reads 0, 0, because the graph's rows are
  // written over the record.
  EXPECT_EQ(p.activityValue, 0.5);
  EXPECT_EQ(p.bornX, 0);
  EXPECT_EQ(p.bornY, 0);
  EXPECT_EQ(p.bornDir, 0);
  EXPECT_EQ(talkNum(), 10);
}

// The view runs from 1000 to 2000 here, so the goblin at 900 begins outside it, 100 left of the
// edge.
struct GoldenGoblinTest : ::testing::Test, testing::AiStateFixture {
  GoldenGoblinTest() {
    world.screenLeft = 1000, world.screenRight = 2000;
    world.bandBottom = 20, world.bandTop = 300;
    state.load("ai_obj/ai_1002001");
    world.add(2).x = 1500;
    me = &bind(1);
    me->x = 900, me->y = 100, me->target = 2;
    state.call("doInit_1002001", {});
    me->calls.clear();
  }
  const MoveData& path() { return aiStore(state).find(1)->moveData; }
  testing::FakeObjHost* me = nullptr;
};

TEST_F(GoldenGoblinTest, OffScreenItWalksTowardTheOrigin) {
  // Both starting points are off screen and share the goal 0, 0, so the goal does not depend on
  // where the walk begins.
  for (double x : {900.0, 0.0}) {
    me->calls.clear();
    me->x = x;
    state.call("aiLazyInit", {Value(1)});
    state.call("doThink_1002001", {});
    ASSERT_EQ(me->callsOf("aiWander").size(), 1u) << x;
    EXPECT_EQ(path().moveList.back().to.x, 0);
    EXPECT_EQ(path().moveList.back().to.y, 0);
    EXPECT_TRUE(aiStore(state).find(1)->nextActions.empty());
  }
}

TEST_F(GoldenGoblinTest, TheHurtWalkEndsAtItsFirstFrameUnlessAThinkComesFirst) {
  state.call("aiLazyInit", {Value(1)});
  state.call("pushEvtData", {Value("evtType"), Value("hurt")});
  state.call("onEvent_1002001", {});
  state.call("popEvtData", {});
  EXPECT_EQ(me->callsOf("aiWander").size(), 1u);
  EXPECT_EQ(path().moveList.back().to.x, 0);
  // No think runs between the event and this frame, and the result of 1 ends the walk just begun.
  EXPECT_EQ(state.call("onWander_1002001", {Value(0.05)}).first().number(), 1);
}

}  // namespace
}  // namespace arpg::script::ai_obj
