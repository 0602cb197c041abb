// The eagles 60055 (hard) and 60056 (easy) as their graphs in assets/ai/ play them, over queued
// draws: every roll of a case is given, a roll just below its threshold passing and one at it
// failing.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "skilled_scene.hpp"

namespace arpg::script::ai_obj {
namespace {

using Scene = testing::SkilledScene;

struct Case {
  int id;
  std::deque<double> rolls;
  const char* starts;
};

const Case kThinks[] = {
    // the hard eagle: the approach branch below 70, then walk-in below 50 or the ring
    {60055, {69, 49}, "approach 0"},
    {60055, {69, 50}, "circle 0.5"},
    // its skill branch: below 80 a strike, 1 below 51, else 5 below 30, else 2
    {60055, {70, 79, 50}, "strike 1"},
    {60055, {70, 79, 51, 29}, "strike 5"},
    {60055, {70, 79, 51, 30}, "strike 2"},
    {60055, {70, 80}, "circle 0.5"},
    // the easy eagle: the approach branch below 80
    {60056, {79, 49}, "approach 0"},
    {60056, {79, 50}, "circle 2"},
    // its skill branch: three rolls below 51, then 1 below 80, else 5
    {60056, {80, 50, 50, 50, 79}, "strike 1"},
    {60056, {80, 50, 50, 50, 80}, "strike 5"},
    {60056, {80, 50, 50, 51}, "strike 2"},
    {60056, {80, 50, 51}, "circle 2"},
    {60056, {80, 51}, "circle 2"},
};

TEST(EagleBehaviour, EachThinkStartsWhatItsRollsChoose) {
  for (const Case& c : kThinks) {
    Scene t(c.id);
    EXPECT_EQ(t.decide(c.rolls), c.starts) << c.id << " " << ::testing::PrintToString(c.rolls);
    EXPECT_EQ(t.me->callsOf("aiSetTarget"), std::vector<std::string>{"aiSetTarget(2)"}) << c.id;
  }
}

TEST(EagleBehaviour, OnTheSpotStrikesFaceTheTargetAndIgnoreItsDistance) {
  for (int id : {60055, 60056}) {
    Scene t(id);
    t.enemy->x = 40;  // far beyond every reach, to the left
    std::deque<double> rolls =
        id == 60055 ? std::deque<double>{70, 50, 51, 29} : std::deque<double>{80, 50, 50, 50, 80};
    EXPECT_EQ(t.decide(rolls), "strike 5") << id;
    EXPECT_EQ(t.me->callsOf("aiChangeDir"), std::vector<std::string>{"aiChangeDir(-1)"}) << id;
    EXPECT_EQ(t.me->callsOf("aiAttackObj"), std::vector<std::string>{"aiAttackObj(0, 5)"}) << id;
  }
}

TEST(EagleBehaviour, ThirtyBeyondAnEdgeIsOffScreenInBothBranchesAndTwentyNineIsOn) {
  struct Edge {
    double x;
    const char* approach;  // the approach branch, walk-in roll passing
    const char* skills;    // the skill branch, strike with 1
  };
  const Edge edges[] = {
      {-29, "approach 0", "strike 1"},
      {-30, "walk back 10", "walk back 10"},
      {1029, "approach 0", "strike 1"},
      {1030, "walk back 990", "walk back 990"},
  };
  for (int id : {60055, 60056}) {
    std::deque<double> skillRolls =
        id == 60055 ? std::deque<double>{70, 50, 50} : std::deque<double>{80, 50, 50, 50, 50};
    for (const Edge& e : edges) {
      Scene t(id);
      t.enemy->x = 500;
      t.me->x = e.x;
      EXPECT_EQ(t.decide({1, 1}), e.approach) << id << " at " << e.x;
      EXPECT_EQ(t.decide(skillRolls, {0.5}), e.skills) << id << " at " << e.x;
    }
  }
}

TEST(EagleBehaviour, WithNoEnemyNeitherBranchActsEvenOffScreen) {
  for (int id : {60055, 60056}) {
    Scene t(id);
    t.me->target = 0;
    t.me->x = -200;
    EXPECT_EQ(t.decide({1, 1}), "nothing") << id;
    EXPECT_EQ(t.decide({99, 1, 1, 1, 1}), "nothing") << id;
    EXPECT_TRUE(t.rec().nextActions.empty()) << id;
  }
}

TEST(EagleBehaviour, AWalkInAtADeadTargetOnlyTurnsAndOneInReachStrikesAtTheNextThink) {
  for (int id : {60055, 60056}) {
    Scene t(id);
    t.enemy->dead = true;
    EXPECT_EQ(t.decide({1, 1}), "nothing") << id;
    EXPECT_TRUE(t.turned()) << id;
    EXPECT_TRUE(t.rec().nextActions.empty()) << id;
    t.enemy->dead = false;
    t.enemy->x = 650;  // within skill 0's reach of 200
    EXPECT_EQ(t.decide({1, 1}), "in reach 0") << id;
    EXPECT_EQ(t.next(), "strike 0") << id;
  }
}

TEST(EagleBehaviour, AWalkInTurnsPausesOneSecondAndStrikesAtTheThreeThinksAfterIt) {
  for (int id : {60055, 60056}) {
    Scene t(id);
    ASSERT_EQ(t.decide({1, 1}), "approach 0") << id;
    EXPECT_EQ(t.approachPause(), 1) << id;
    EXPECT_EQ(t.next(), "nothing") << id;
    EXPECT_TRUE(t.turned()) << id;
    EXPECT_EQ(t.next(), "pause 1") << id;
    EXPECT_EQ(t.next(), "strike 0") << id;
  }
}

TEST(EagleBehaviour, AHitDropsTheQueueAndFreesThePlaceInTheRing) {
  for (int id : {60055, 60056}) {
    Scene t(id);
    ASSERT_EQ(t.decide({1, 99}), std::string("circle ") + (id == 60055 ? "0.5" : "2"));
    ASSERT_GE(t.heldSlot(), 0);
    t.event("hurt");
    EXPECT_TRUE(t.rec().nextActions.empty()) << id;
    EXPECT_EQ(t.heldSlot(), -1) << id;
    EXPECT_EQ(t.onWander(0.01), 1) << id;
  }
}

TEST(EagleBehaviour, ATargetEventNamesTheHeldTargetTheNearestOrItself) {
  for (int id : {60055, 60056}) {
    Scene t(id);
    t.rec().propertys.targetID = 2;
    t.event("target");
    t.rec().propertys.targetID = 0;
    t.event("target");
    t.rec().propertys.targetID = 0;
    t.me->target = 0;
    t.event("target");
    EXPECT_EQ(t.me->callsOf("aiSetTarget"),
              (std::vector<std::string>{"aiSetTarget(2)", "aiSetTarget(2)", "aiSetTarget(2)",
                                        "aiSetTarget(0)", "aiSetTarget(1)"}))
        << id;
  }
}

}  // namespace
}  // namespace arpg::script::ai_obj
