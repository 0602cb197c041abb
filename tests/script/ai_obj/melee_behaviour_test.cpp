// The generic melee monsters 60062 (hard) and 60063 (very hard) as their graphs in assets/ai/
// play them: one design, its pause per variant in one table.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "skilled_scene.hpp"

namespace arpg::script::ai_obj {
namespace {

using Scene = testing::SkilledScene;

struct Variant {
  int id;
  double pause;  // after an approach and beside the target
  const char* circle;
};

const Variant kVariants[] = {
    {60062, 0.8, "circle 0.8"},
    {60063, 0.5, "circle 0.5"},
};

TEST(MeleeBehaviour, EachThinkStartsWhatItsRollsChoose) {
  struct Case {
    std::deque<double> rolls;  // the rolls, then the random skill's draw
    const char* starts;        // "circle" stands for the variant's circling
    double ring;               // the ring's distance when circling
  };
  const Case cases[] = {
      {{59, 49}, "approach 0", 0},
      {{59, 50}, "circle", 100},
      {{60, 50, 4}, "approach 5", 0},
      {{60, 51}, "circle", 200},
  };
  for (const Variant& v : kVariants) {
    for (const Case& c : cases) {
      Scene t(v.id);
      t.enemy->x = 700;
      std::deque<double> draws = c.rolls;
      for (double d : {1.0, 0.0, 0.0})  // a place circling takes, without spread
        draws.push_back(d);
      bool circles = std::string(c.starts) == "circle";
      EXPECT_EQ(t.decide(draws), circles ? v.circle : c.starts)
          << v.id << " " << ::testing::PrintToString(c.rolls);
      if (circles) {
        // 0.8 to 1 times the ring's distance by the place's row, on the target's far side.
        int slot = t.heldSlot();
        double factor = 1 - 0.2 * std::abs(-1 + 0.5 * (slot / 2));
        EXPECT_DOUBLE_EQ(std::abs(t.goalFromEnemyX()), c.ring * factor) << v.id << " slot " << slot;
      } else {
        EXPECT_EQ(t.approachPause(), v.pause) << v.id;
      }
    }
  }
}

TEST(MeleeBehaviour, AHitLeavesTheApproachAndItsQueueInPlace) {
  for (const Variant& v : kVariants) {
    Scene t(v.id);
    ASSERT_EQ(t.decide({1, 1}), "approach 0") << v.id;
    t.event("hurt");
    EXPECT_EQ(t.rec().nextActions.size(), 3u) << v.id;
    EXPECT_FALSE(t.rec().isClearAllAction) << v.id;
    EXPECT_EQ(t.onWander(0.01), 0) << v.id;
    EXPECT_EQ(t.next(), "nothing") << v.id;
    EXPECT_TRUE(t.turned()) << v.id;
    EXPECT_EQ(t.next(), "pause " + runtime::formatNumber(v.pause)) << v.id;
    EXPECT_EQ(t.next(), "strike 0") << v.id;
  }
}

TEST(MeleeBehaviour, AHitLeavesThePlaceBesideTheTargetHeld) {
  for (const Variant& v : kVariants) {
    Scene t(v.id);
    ASSERT_EQ(t.decide({1, 99}), v.circle) << v.id;
    t.event("hurt");
    EXPECT_EQ(t.rec().nextActions.size(), 1u) << v.id;
    EXPECT_GE(t.heldSlot(), 0) << v.id;
  }
}

TEST(MeleeBehaviour, OffScreenItGoesBackAndWithNoEnemyItDoesNothing) {
  struct Edge {
    double x;
    const char* starts;
  };
  const Edge edges[] = {
      {-30, "walk back 10"}, {1030, "walk back 990"}, {-29, "approach 0"}, {1029, "approach 0"}};
  for (const Variant& v : kVariants) {
    for (const Edge& e : edges) {
      Scene t(v.id);
      t.enemy->x = 500;
      t.me->x = e.x;
      // Branch 1 with skill 0, branch 2 with a random skill that draws skill 0.
      EXPECT_EQ(t.decide({1, 1}, {0.5}), e.starts) << v.id << " at " << e.x;
      EXPECT_EQ(t.decide({99, 1, 1}, {0.5}), e.starts) << v.id << " at " << e.x;
    }
    Scene t(v.id);
    t.me->target = 0;
    for (std::deque<double> rolls : {std::deque<double>{1, 1}, std::deque<double>{1, 99},
                                     std::deque<double>{99, 1}, std::deque<double>{99, 99}})
      EXPECT_EQ(t.decide(rolls), "nothing") << v.id;
  }
}

TEST(MeleeBehaviour, SkillZeroInReachOnlyTurnsAndTheRandomApproachWithNoSkillReadyStartsNothing) {
  for (const Variant& v : kVariants) {
    Scene t(v.id);
    t.enemy->x = 650;
    EXPECT_EQ(t.decide({1, 1}), "in reach 0") << v.id;
    EXPECT_EQ(t.next(), "strike 0") << v.id;
    t.coolDownAll();
    EXPECT_EQ(t.decide({99, 1}), "nothing") << v.id;
    EXPECT_EQ(t.me->callsOf("aiStoryTalk"), std::vector<std::string>{"aiStoryTalk(0, 0, 没选技能)"})
        << v.id;
    t.enemy->dead = true;
    EXPECT_EQ(t.decide({1, 1}), "nothing") << v.id;
    EXPECT_TRUE(t.turned()) << v.id;
    EXPECT_TRUE(t.rec().nextActions.empty()) << v.id;
  }
}

}  // namespace
}  // namespace arpg::script::ai_obj
