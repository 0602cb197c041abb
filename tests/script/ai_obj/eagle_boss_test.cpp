// The eagle boss with hurricane, 6001, as its graph in assets/ai/ plays it over scripted rolls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "behaviour_scene.hpp"

namespace arpg::script::ai_obj {
namespace {

// GoogleTest builds a new fixture for each test, so every test begins with a newly created boss
// and can use the scene's members directly.
struct EagleBossTest : ::testing::Test, testing::BehaviourScene {
  EagleBossTest() : BehaviourScene(6001) {}
  // The arguments follow the property names, although the boss looks at num2, for skill 2, before
  // num1, for skill 1.
  void countdowns(double num1, double num2) { setOwn("num1", num1), setOwn("num2", num2); }
};

TEST_F(EagleBossTest, StartsWithItsCountdownsAtFifteenAndTwentyAndOneTimerOfOneSecond) {
  EXPECT_EQ(me->callsOf("aiAddEvent"),
            std::vector<std::string>{"aiAddEvent(1, 6001, _cEvent_6001_68, 1000)"});
  EXPECT_EQ(own("num1"), 15);
  EXPECT_EQ(own("num2"), 20);
  EXPECT_EQ(own("num3"), 0);
  // 22 ticks take both countdowns past zero: 15 - 22 = -7 and 20 - 22 = -2.
  for (int i = 0; i < 22; ++i)
    tick(68);
  EXPECT_EQ(own("num1"), -7) << "no floor";
  EXPECT_EQ(own("num2"), -2);
  EXPECT_EQ(own("num3"), 0) << "never counted";
}

TEST_F(EagleBossTest, ARollBelowFiftyFiresTheFirstReadySkillAndRestartsOnlyItsCountdown) {
  struct Case {
    double num1, num2, roll;
    std::string started;
    double num1After, num2After;
  };
  // Firing sets a countdown to its full value whatever it had fallen to: num1 at -3 goes to 15,
  // not 12. The other one keeps its value even when it is ready too, as num1 does in the first
  // case.
  const Case cases[] = {
      {0, 0, 49, "strike 2", 0, 20},   // skill 1 waits for a later roll
      {0, 0, 50, "circle 0.1", 0, 0},  // a ready skill does not stop the circle
      {0, 5, 49, "strike 1", 15, 5},  {-3, 1, 1, "strike 1", 15, 1},
      {5, -1, 49, "strike 2", 5, 20}, {1, 1, 49, "approach 0", 1, 1},
      {1, 1, 50, "circle 0.1", 1, 1},
  };
  for (const Case& c : cases) {
    countdowns(c.num1, c.num2);
    std::string at = ::testing::PrintToString(std::vector<double>{c.num1, c.num2, c.roll});
    EXPECT_EQ(decide({c.roll}), c.started) << at;
    EXPECT_EQ(own("num1"), c.num1After) << at;
    EXPECT_EQ(own("num2"), c.num2After) << at;
  }
}

TEST_F(EagleBossTest, TheSpecialSkillsComeRoundOnTheirCountdowns) {
  std::vector<std::string> strikes;
  // Fifty seconds end before second 60, where both countdowns would be ready in the same think, so
  // this list holds no strike put off by a tie.
  for (int second = 1; second <= 50; ++second) {
    tick(68);
    std::string s = decide({1});
    if (s.rfind("strike", 0) == 0)
      strikes.push_back(std::to_string(second) + ": " + s);
  }
  // Skill 1 at 15, 30 and 45; skill 2 at 20 and 40, each firing its countdown anew.
  EXPECT_EQ(strikes, (std::vector<std::string>{"15: strike 1", "20: strike 2", "30: strike 1",
                                               "40: strike 2", "45: strike 1"}));
}

TEST_F(EagleBossTest, ThirtyOrMoreBeyondAnEdgeItWalksBackTenInsideTheScreen) {
  struct Case {
    double x;
    std::string started;
  };
  // The roll of 50 makes a circle the answer on the screen, so a walk back can only come from the
  // position. The screen spans 0 to 1000: -30 leads to 10, and 1030 to 990.
  for (Case c : {Case{-30, "walk back 10"}, Case{-29, "circle 0.1"}, Case{1030, "walk back 990"},
                 Case{1029, "circle 0.1"}}) {
    me->x = c.x;
    EXPECT_EQ(decide({50}), c.started) << c.x;
  }
}

TEST_F(EagleBossTest, ACircleHoldsAPlaceAboutFourHundredFromItsTargetUntilThePauseBegins) {
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(decide({50}), "circle 0.1");
    EXPECT_TRUE(holdsAPlace());
    // 320 to 400 by the place's row, 30 either way at random; mirrored at the screen's edge.
    double dx = std::abs(rec().moveData.moveList.back().to.x - enemy->x);
    // The bounds are 320 - 30 and 400 + 30, so they hold for any row and any random offset.
    EXPECT_GE(dx, 290) << round;
    EXPECT_LE(dx, 430) << round;
    // This think takes up the pause queued behind the walk. The place must be free by then, or
    // later rounds would find the ring filling up.
    think();
    EXPECT_EQ(rec().moveData.moveList.back().timeLength, 0.1);
    EXPECT_FALSE(holdsAPlace()) << "freed as the pause begins";
  }
}

TEST_F(EagleBossTest, WithNoEnemyTheThinkDoesNothing) {
  me->target = 0;
  // Off the screen the boss would normally walk back, so "nothing" shows that the check for an
  // enemy comes before the one for the edge.
  me->x = -500;
  int draws = world.intDraws;
  EXPECT_EQ(decide({1}), "nothing");
  EXPECT_EQ(world.intDraws, draws) << "no roll";
}

TEST_F(EagleBossTest, BelowTenPercentItFiresSkillFiveOnceBeforeAnythingElseThenHuntsAsBefore) {
  me->hpPer = 10;
  EXPECT_EQ(decide({50}), "circle 0.1") << "ten percent is the normal phase";
  // Off screen and unrolled: the first think below 10 % turns to the target it has and fires.
  me->hpPer = 9;
  me->x = -100;
  // The counter also rises when the queue of answers is empty, so an equal count proves that the
  // think drew nothing, not merely that it ignored the 50.
  int draws = world.intDraws;
  EXPECT_EQ(decide({50}), "strike 5");
  EXPECT_EQ(world.intDraws, draws);
  EXPECT_TRUE(me->callsOf("aiSetTarget").empty()) << "no new target";
  EXPECT_EQ(me->callsOf("aiChangeDir"), std::vector<std::string>{"aiChangeDir(1)"});
  EXPECT_EQ(own("num3"), 1);
  // The same position now gives a walk back: with num3 at 1 the low-health branch is passed over
  // and the screen check is reached.
  EXPECT_EQ(decide({50}), "walk back 10");
  me->x = 500;
  EXPECT_EQ(decide({50}), "circle 0.1");
  // Health rises and falls below ten percent again, but num3 is not reset. The countdowns still
  // hold their starts, as no tick has run, so a 49 approaches.
  me->hpPer = 60;
  EXPECT_EQ(decide({49}), "approach 0");
  me->hpPer = 5;
  EXPECT_EQ(decide({49}), "approach 0") << "once for the boss's life";
  EXPECT_EQ(own("num3"), 1);
}

TEST_F(EagleBossTest, TheLowHealthSkillWaitsForAQueuedGroupOrAHitThatClearsIt) {
  EXPECT_EQ(decide({50}), "circle 0.1");
  me->hpPer = 9;
  // Health is already low here, yet a think works off queued actions before it chooses anew; only
  // the next one, with the queue empty, reaches the low-health skill.
  think();
  EXPECT_TRUE(me->callsOf("aiAttackObj").empty()) << "the queued pause runs first";
  think();
  EXPECT_EQ(started(), "strike 5");

  // The approach leaves actions queued, which gives the hit something to clear.
  EXPECT_EQ(decide({49}), "approach 0");
  event("hurt");
  EXPECT_TRUE(rec().nextActions.empty());
  EXPECT_TRUE(rec().isClearAllAction);
  EXPECT_EQ(decide({50}), "circle 0.1") << "the next think rolls again";
}

TEST_F(EagleBossTest, AnswersATargetEventWithItsTargetOrTheNearestOrItself) {
  for (double target : {2.0, 0.0}) {
    // The held id is emptied each round so that the answer has to come from the host: first target
    // 2, then, with no target, the fallback.
    rec().propertys.targetID = 0;
    me->target = target;
    me->calls.clear();
    event("target");
    EXPECT_EQ(me->callsOf("aiSetTarget").back(), target > 0 ? "aiSetTarget(2)" : "aiSetTarget(1)");
  }
}

}  // namespace
}  // namespace arpg::script::ai_obj
