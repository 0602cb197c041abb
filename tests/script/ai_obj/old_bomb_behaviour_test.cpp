// The old bombs 60059 (easy), 60060 (hard) and 60061 (the boss) as their graphs in assets/ai/
// play them: one design, its constants per variant in one table.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "skilled_scene.hpp"

namespace arpg::script::ai_obj {
namespace {

using Scene = testing::SkilledScene;

struct Variant {
  int id;
  double first;         // branch 1 on a first roll below it
  const char* lost;     // branch 1 with no target found
  const char* held;     // branch 2 at the held target
  const char* inPlace;  // branch 2 with no target held
};

const Variant kVariants[] = {
    {60059, 50, "pause 5", "circle 4", "pause 4"},
    {60060, 60, "pause 3", "circle 3", "pause 3"},
    {60061, 80, "pause 3", "circle 3", "pause 3"},
};

TEST(OldBombBehaviour, TheFirstRollChoosesBetweenTheApproachAndThePlaceBesideTheHeldTarget) {
  for (const Variant& v : kVariants) {
    Scene t(v.id);
    // A fresh bomb holds no target: the failed roll pauses where it stands.
    EXPECT_EQ(t.decide({v.first}), v.inPlace) << v.id;
    EXPECT_TRUE(t.me->callsOf("aiSetTarget").empty()) << v.id;
    // The passing roll chooses the nearest enemy: a random ready skill (the second of four)
    // after a turn, or skill 0 without one.
    EXPECT_EQ(t.decide({v.first - 1, 49, 2}), "approach 1") << v.id;
    EXPECT_EQ(t.me->callsOf("aiChangeDir"), std::vector<std::string>{"aiChangeDir(1)"}) << v.id;
    EXPECT_EQ(t.decide({v.first - 1, 50}), "approach 0") << v.id;
    EXPECT_TRUE(t.me->callsOf("aiChangeDir").empty()) << v.id;
    // Now it holds one: the failed roll takes a place beside it.
    EXPECT_EQ(t.decide({v.first}), v.held) << v.id;
    EXPECT_TRUE(t.me->callsOf("aiSetTarget").empty()) << v.id;
  }
}

TEST(OldBombBehaviour, WithNoEnemyTheApproachIsAPauseInPlace) {
  for (const Variant& v : kVariants) {
    Scene t(v.id);
    t.me->target = 0;
    EXPECT_EQ(t.decide({v.first - 1}), v.lost) << v.id;
    EXPECT_EQ(t.rec().moveData.moveList.back().to.x, 500) << v.id;
  }
}

TEST(OldBombBehaviour, ItKeepsCirclingAHeldTargetThatHasDied) {
  for (const Variant& v : kVariants) {
    Scene t(v.id);
    ASSERT_EQ(t.decide({1, 50}), "approach 0") << v.id;
    t.enemy->dead = true;
    EXPECT_EQ(t.decide({v.first}), v.held) << v.id;
    EXPECT_GE(t.heldSlot(), 0) << v.id;
    // The approach does test for life: at the dead target it starts nothing.
    EXPECT_EQ(t.decide({1, 50}), "nothing") << v.id;
    EXPECT_TRUE(t.rec().nextActions.empty()) << v.id;
  }
}

TEST(OldBombBehaviour, OffScreenThePassingRollGoesBackAndTheFailedOneStillCircles) {
  struct Edge {
    double x;
    const char* passing;
  };
  const Edge edges[] = {
      {-30, "walk back 10"}, {1030, "walk back 990"}, {-29, "approach 0"}, {1029, "approach 0"}};
  for (const Variant& v : kVariants) {
    for (const Edge& e : edges) {
      Scene t(v.id);
      t.enemy->x = 500;
      t.me->x = e.x;
      EXPECT_EQ(t.decide({v.first - 1, 50}, {0.5}), e.passing) << v.id << " at " << e.x;
      EXPECT_EQ(t.decide({v.first}), v.held) << v.id << " at " << e.x;
    }
  }
}

TEST(OldBombBehaviour, SkillZeroInReachTurnsAndStrikesAtTheNextThink) {
  for (const Variant& v : kVariants) {
    Scene t(v.id);
    t.enemy->x = 650;
    t.rec().skills.front().cd = 10000;  // skill 0 is used whatever its cooldown
    t.rec().skills.front().cdStartTime = t.world.now;
    EXPECT_EQ(t.decide({1, 50}), "in reach 0") << v.id;
    EXPECT_EQ(t.next(), "strike 0") << v.id;
  }
}

TEST(OldBombBehaviour, WithNoSkillReadyTheRandomApproachTurnsShowsTheBubbleAndStops) {
  for (const Variant& v : kVariants) {
    Scene t(v.id);
    t.coolDownAll();
    EXPECT_EQ(t.decide({1, 49}), "nothing") << v.id;
    EXPECT_TRUE(t.turned()) << v.id;
    EXPECT_EQ(t.me->callsOf("aiStoryTalk"), std::vector<std::string>{"aiStoryTalk(0, 0, 没选技能)"})
        << v.id;
    EXPECT_TRUE(t.rec().nextActions.empty()) << v.id;
  }
}

TEST(OldBombBehaviour, AHitWhileApproachingDropsTheAttack) {
  for (const Variant& v : kVariants) {
    Scene t(v.id);
    ASSERT_EQ(t.decide({1, 50}), "approach 0") << v.id;
    t.event("hurt");
    EXPECT_TRUE(t.rec().nextActions.empty()) << v.id;
    EXPECT_EQ(t.onWander(0.01), 1) << v.id;
  }
}

}  // namespace
}  // namespace arpg::script::ai_obj
