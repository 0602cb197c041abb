// The old eagles 60057 (easy) and 60058 (hard) as their graphs in assets/ai/ play them, over
// queued draws; the easy one's skill choice, turn and attack queued behind its circling.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "skilled_scene.hpp"

namespace arpg::script::ai_obj {
namespace {

using Scene = testing::SkilledScene;

struct Case {
  int id;
  std::deque<double> rolls;  // the rolls, then the draws of the library's calls
  const char* starts;
  std::size_t queued;  // groups in the queue after the think
};

const Case kThinks[] = {
    // the easy eagle: branch 1 below 80, walk-in below 50, else circling with three nodes behind
    {60057, {79, 49}, "approach 0", 3},
    {60057, {79, 50}, "circle 2", 4},
    // branch 2: below 51 nothing, else circling with nothing behind
    {60057, {80, 50}, "nothing", 0},
    {60057, {80, 51}, "circle 2", 1},
    // the hard eagle: branch 1 below 60
    {60058, {59, 49}, "approach 0", 3},
    {60058, {59, 50}, "circle 0.5", 1},
    // branch 2: below 51 and then below 70 a random ready skill (the third of four) and the
    // approach, else circling
    {60058, {60, 50, 69, 3}, "approach 2", 3},
    {60058, {60, 50, 70}, "circle 0.5", 1},
    {60058, {60, 51}, "circle 0.5", 1},
};

TEST(OldEagleBehaviour, EachThinkStartsWhatItsRollsChoose) {
  for (const Case& c : kThinks) {
    Scene t(c.id);
    EXPECT_EQ(t.decide(c.rolls), c.starts) << c.id << " " << ::testing::PrintToString(c.rolls);
    EXPECT_EQ(t.rec().nextActions.size(), c.queued)
        << c.id << " " << ::testing::PrintToString(c.rolls);
    // Every branch chooses the target again and tells the host, also the one that does nothing.
    EXPECT_EQ(t.me->callsOf("aiSetTarget"), std::vector<std::string>{"aiSetTarget(2)"}) << c.id;
  }
}

// The enemy stands in the middle, so that no place lies beyond a screen edge; every draw of
// spread is 0, so each goal is the place itself.
TEST(OldEagleBehaviour, TenCirclingsTakeTheTenPlacesAtAbout400AroundTheTarget) {
  for (int id : {60057, 60058}) {
    Scene t(id);
    t.enemy->x = 500;
    t.me->x = 60;  // not on a place itself
    std::set<std::pair<double, double>> goals;
    for (int k = 0; k < 10; ++k) {
      t.rec().nextActions.clear();
      std::deque<double> draws = {1, 99};    // branch 1, no walk-in
      for (double spread : {1.0, 0.0, 0.0})  // the first free place of its side, no spread
        draws.push_back(spread);
      std::string got = t.next(draws);
      ASSERT_EQ(got.rfind("circle", 0), 0u) << id << " circling " << k << ": " << got;
      double dx = t.goalFromEnemyX(), dy = t.goalFromEnemyY();
      EXPECT_GE(std::abs(dx), 320) << id;
      EXPECT_LE(std::abs(dx), 400) << id;
      goals.emplace(dx, dy);
    }
    const std::set<std::pair<double, double>> places = {
        {-320, -55}, {320, -55},   {-360, -27.5}, {360, -27.5}, {-400, 0},
        {400, 0},    {-360, 27.5}, {360, 27.5},   {-320, 55},   {320, 55},
    };
    EXPECT_EQ(goals, places) << id;
  }
}

TEST(OldEagleBehaviour,
     TheEasyEaglesCirclingIsFollowedByASkillChoiceATurnAndAnAttackAtThreeThinks) {
  Scene t(60057);
  t.enemy->x = 500;
  t.me->x = 100;
  ASSERT_EQ(t.decide({79, 50, 1, 0, 0}), "circle 2");
  ASSERT_GE(t.heldSlot(), 0);
  double place = t.rec().moveData.moveList.back().to.x;
  // The group the circling queued: the pause, and the place freed as it begins.
  EXPECT_EQ(t.next(), "pause 2");
  EXPECT_EQ(t.heldSlot(), -1);
  // The skill choice: a random one of the four ready skills, the fourth.
  EXPECT_EQ(t.next({4}), "nothing");
  EXPECT_EQ(t.rec().propertys.skillID, 5);
  // The turn toward the target, left of the place it took on the right.
  t.me->x = place;
  EXPECT_EQ(t.next(), "in reach 5");
  EXPECT_EQ(t.me->callsOf("aiChangeDir"), std::vector<std::string>{"aiChangeDir(-1)"});
  // The attack from the place, out of the skill's reach or not, at a target that died meanwhile.
  t.enemy->dead = true;
  EXPECT_EQ(t.next(), "strike 5");
  EXPECT_TRUE(t.rec().nextActions.empty());
  // Only now does the think graph run again.
  EXPECT_EQ(t.next({80, 50}), "nothing");
  EXPECT_EQ(t.me->callsOf("aiSetTarget"), std::vector<std::string>{"aiSetTarget(2)"});
}

TEST(OldEagleBehaviour, WithNoSkillReadyTheQueuedAttackIsOrderedWithNone) {
  Scene t(60057);
  t.coolDownAll();
  ASSERT_EQ(t.decide({79, 50}), "circle 2");
  t.next();
  EXPECT_EQ(t.next(), "nothing");
  EXPECT_EQ(t.rec().propertys.skillID, -1);
  t.next();
  EXPECT_EQ(t.next(), "strike -1");
}

TEST(OldEagleBehaviour, AHitWhileCirclingDropsEverythingQueuedAndFreesThePlace) {
  for (int id : {60057, 60058}) {
    Scene t(id);
    ASSERT_EQ(t.decide({1, 99}).rfind("circle", 0), 0u) << id;
    t.event("hurt");
    EXPECT_TRUE(t.rec().nextActions.empty()) << id;
    EXPECT_EQ(t.heldSlot(), -1) << id;
    EXPECT_EQ(t.onWander(0.01), 1) << id;
    // The next think decides afresh.
    EXPECT_EQ(t.next({99, 99}).rfind("circle", 0), 0u) << id;
  }
}

TEST(OldEagleBehaviour, TheHardEaglesRandomApproachWithNoSkillReadyShowsTheBubbleAndStartsNothing) {
  Scene t(60058);
  t.coolDownAll();
  EXPECT_EQ(t.decide({60, 50, 69}), "nothing");
  EXPECT_EQ(t.me->callsOf("aiStoryTalk"), std::vector<std::string>{"aiStoryTalk(0, 0, 没选技能)"});
  EXPECT_TRUE(t.rec().nextActions.empty());
}

TEST(OldEagleBehaviour, OffScreenOrWithoutAnEnemyTheyNeverCircleOrAttack) {
  struct Edge {
    double x;
    const char* starts;
  };
  const Edge edges[] = {
      {-30, "walk back 10"}, {1030, "walk back 990"}, {-29, "circle"}, {1029, "circle"}};
  for (int id : {60057, 60058}) {
    for (const Edge& e : edges) {
      Scene t(id);
      t.enemy->x = 500;
      t.me->x = e.x;
      for (std::deque<double> rolls : {std::deque<double>{1, 99}, std::deque<double>{99, 99}})
        EXPECT_EQ(t.decide(rolls).rfind(e.starts, 0), 0u) << id << " at " << e.x;
    }
    Scene t(id);
    t.me->target = 0;
    for (std::deque<double> rolls : {std::deque<double>{1, 1}, std::deque<double>{1, 99},
                                     std::deque<double>{99, 1, 1}, std::deque<double>{99, 99}})
      EXPECT_EQ(t.decide(rolls), "nothing") << id;
  }
}

}  // namespace
}  // namespace arpg::script::ai_obj
