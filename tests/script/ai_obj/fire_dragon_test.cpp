// The fire dragon, 60053 (easy) and 60054 (hard), as their graphs in assets/ai/ play them over
// scripted rolls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "behaviour_scene.hpp"

namespace arpg::script::ai_obj {
namespace {

// Each test runs once for the easy and once for the hard behaviour, with one table row holding
// what differs between them. The tests turn the row's thresholds into rolls just below and at the
// boundary, hand them to a scene's decide, and compare the text naming what started. Later effects
// are read from the calls noted on the host object and from the AI record, after further thinks or
// events on the same scene.
struct FireDragon {
  int id;
  // The comparison is strict: for 60053 a roll of 79 approaches and 80 goes to the skill branch.
  double approachBelow;  // first roll: the approach branch when below
  double strikeBelow;    // skill-branch roll: a strike when below, else a circle
  double pause;          // after circling
  bool turnsToStrike;    // before a skill 1 or skill 2 strike
};

const FireDragon kVariants[] = {
    {60053, 80, 51, 2, true},
    {60054, 70, 80, 0.5, false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would show the row as raw bytes.
void PrintTo(const FireDragon& v, std::ostream* os) {
  *os << v.id;
}

struct FireDragonTest : ::testing::TestWithParam<FireDragon> {};

TEST_P(FireDragonTest, TheRollsChooseBetweenApproachStrikesAndCircleAtTheirThresholds) {
  const FireDragon& v = GetParam();
  testing::BehaviourScene s(v.id);
  std::string circle = "circle " + runtime::formatNumber(v.pause);
  struct Case {
    double first, second, third;
    std::string started;
  };
  // For 60053 the rows become 79, 49 for the approach, 79, 50 for the circle, 80, 50, 50 for skill
  // 1, 80, 50, 51 for skill 2 and 80, 51 for the circle. The splits at 50 in the approach branch
  // and after 50 in the third roll are the same for both variants.
  const Case cases[] = {
      {v.approachBelow - 1, 49, 0, "approach 0"},
      {v.approachBelow - 1, 50, 0, circle},
      {v.approachBelow, v.strikeBelow - 1, 50, "strike 1"},  // 400 away: no reach test
      {v.approachBelow, v.strikeBelow - 1, 51, "strike 2"},
      {100, 1, 1, "strike 1"},
      {100, 1, 100, "strike 2"},
      {v.approachBelow, v.strikeBelow, 1, circle},
  };
  for (const Case& c : cases) {
    std::string at = ::testing::PrintToString(std::vector<double>{c.first, c.second, c.third});
    // The target stands to the right, so facing left is restored before each case; an earlier turn
    // would otherwise leave nothing to turn.
    s.me->dir = -1;
    EXPECT_EQ(s.decide({c.first, c.second, c.third}), c.started) << at;
    if (c.started.rfind("strike", 0) == 0) {
      EXPECT_EQ(s.turned(), v.turnsToStrike) << at;
    }
  }
}

// The approach queues its follow-ups, and each think takes one: turn, a stay of length 1, then the
// strike.
TEST_P(FireDragonTest, AWalkInTurnsPausesOneSecondAndStrikesAtTheThreeThinksAfterIt) {
  testing::BehaviourScene s(GetParam().id);
  ASSERT_EQ(s.decide({1, 1}), "approach 0");
  s.think();
  EXPECT_EQ(s.me->callsOf("aiChangeDir"), std::vector<std::string>{"aiChangeDir(1)"});
  s.think();
  EXPECT_EQ(s.rec().moveData.moveList.back().timeLength, 1);
  s.think();
  EXPECT_EQ(s.me->callsOf("aiAttackObj"), std::vector<std::string>{"aiAttackObj(0, 0)"});
  s.enemy->dead = true;
  EXPECT_EQ(s.decide({1, 1}), "nothing") << "at a dead target it only turns";
}

TEST_P(FireDragonTest, AfterRunningBackInOnlyTheEasyVariantTurnsToStrike) {
  const FireDragon& v = GetParam();
  testing::BehaviourScene s(v.id);
  struct Case {
    double x, first;
    std::string started;
  };
  // The walk back aims 10 inside the edge that was crossed, and a first roll of 1 or 100 makes no
  // difference to it.
  const Case cases[] = {
      {-30, 1, "walk back 10"},     {-30, 100, "walk back 10"}, {1030, 1, "walk back 990"},
      {1030, 100, "walk back 990"}, {-29, 1, "approach 0"},
  };
  for (const Case& c : cases) {
    s.me->x = c.x;
    EXPECT_EQ(s.decide({c.first, 1}), c.started) << c.x << ", " << c.first;
  }
  // Back in at the right edge it faces right, away from its target.
  s.me->x = 990, s.me->dir = 1;
  // At 990 facing right, a target at 600 lies behind it, so a turn must give -1.
  s.enemy->x = 600;
  EXPECT_EQ(s.decide({100, 1, 1}), "strike 1");
  EXPECT_EQ(s.turned(), v.turnsToStrike);
  EXPECT_EQ(s.me->dir, v.turnsToStrike ? -1 : 1);
}

TEST_P(FireDragonTest, WithNoEnemyNeitherBranchDoesAnythingEvenOffScreen) {
  testing::BehaviourScene s(GetParam().id);
  s.me->target = 0;
  s.me->x = 1100;
  EXPECT_EQ(s.decide({1, 1}), "nothing");
  EXPECT_EQ(s.decide({100, 1, 1}), "nothing");
  s.me->calls.clear();
  s.event("target");
  EXPECT_EQ(s.me->callsOf("aiSetTarget").back(), "aiSetTarget(1)") << "its own index";
  s.me->target = 2;
  // With the record's targetID zeroed, the 2 expected below has to come from the host object's
  // target.
  s.rec().propertys.targetID = 0;
  s.event("target");
  EXPECT_EQ(s.me->callsOf("aiSetTarget").back(), "aiSetTarget(2)");
}

TEST_P(FireDragonTest, AHitDropsItsCircleAndFreesItsPlace) {
  const FireDragon& v = GetParam();
  testing::BehaviourScene s(v.id);
  ASSERT_EQ(s.decide({1, 100}), "circle " + runtime::formatNumber(v.pause));
  // Without a place held first, the check that the hit frees it would prove nothing.
  ASSERT_TRUE(s.holdsAPlace());
  s.event("hurt");
  EXPECT_TRUE(s.rec().nextActions.empty());
  EXPECT_FALSE(s.holdsAPlace());
  s.state.call("aiLazyInit", {runtime::Value(s.kMe)});
  // A result of 1 ends the walk at this frame.
  EXPECT_EQ(s.state.call("onWander_" + s.id, {runtime::Value(0.01)}).first().number(), 1);
}

INSTANTIATE_TEST_SUITE_P(Variants, FireDragonTest, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<FireDragon>& p) {
                           return "Behaviour" + std::to_string(p.param.id);
                         });

}  // namespace
}  // namespace arpg::script::ai_obj
