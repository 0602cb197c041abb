// The flame man, 60051 (easy) and 60052 (hard), as their graphs in assets/ai/ play them over
// scripted rolls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "behaviour_scene.hpp"

namespace arpg::script::ai_obj {
namespace {

// Both flame man behaviours go through the same tests, and the table row supplies the thresholds,
// the pause and the reaction to a hit. Rolls derived from the row are passed to a scene's decide,
// whose text says which action started. Follow-up thinks and events then run on that same scene,
// and their effects are read from the host's noted calls and the AI record.
struct FlameMan {
  int id;
  double approachBelow;  // first roll: the approach branch when below
  double skillBelow;     // skill-branch roll: skill 1 when below
  double pause;          // after circling
  // Covers three effects of a hurt event together: the queue is emptied, isClearAllAction is
  // raised and the place around the target is given up.
  bool hitClears;
};

// The tests use 1 as a roll below both thresholds and 100 as one at or above them, so a new row
// must keep its thresholds between these.
const FlameMan kVariants[] = {
    {60051, 80, 51, 1, false},
    {60052, 70, 80, 0.5, true},
};

void PrintTo(const FlameMan& v, std::ostream* os) {
  *os << v.id;
}

struct FlameManTest : ::testing::TestWithParam<FlameMan> {};

TEST_P(FlameManTest, TheRollsChooseBetweenApproachStrikeAndCircleAtTheirThresholds) {
  const FlameMan& v = GetParam();
  testing::BehaviourScene s(v.id);
  std::string circle = "circle " + runtime::formatNumber(v.pause);
  struct Case {
    double first, second;
    std::string started;
  };
  // For 60052 this gives 69, 49 for the approach, 69, 50 for the circle, 70, 79 for the strike and
  // 70, 80 for the circle. The second roll splits at 50 in the approach branch for both variants.
  const Case cases[] = {
      {v.approachBelow - 1, 49, "approach 0"},
      {v.approachBelow - 1, 50, circle},
      {1, 49, "approach 0"},
      {v.approachBelow, v.skillBelow - 1, "strike 1"},  // 400 away: no reach test
      {v.approachBelow, v.skillBelow, circle},
      {100, 1, "strike 1"},
      {100, 100, circle},
  };
  for (const Case& c : cases) {
    std::string at = std::to_string(c.first) + ", " + std::to_string(c.second);
    // The scene is shared by the cases, so the skill a former strike may have left in the record
    // is wiped first.
    s.rec().propertys.skillID = -1;
    EXPECT_EQ(s.decide({c.first, c.second}), c.started) << at;
    // The target is set once per decision, whichever branch the rolls lead to.
    EXPECT_TRUE(s.me->callsOf("aiSetTarget") == std::vector<std::string>{"aiSetTarget(2)"}) << at;
  }
}

TEST_P(FlameManTest, AWalkInTurnsPausesOneSecondAndStrikesAtTheThreeThinksAfterIt) {
  testing::BehaviourScene s(GetParam().id);
  ASSERT_EQ(s.decide({1, 1}), "approach 0");
  s.think();
  EXPECT_EQ(s.me->callsOf("aiChangeDir"), std::vector<std::string>{"aiChangeDir(1)"});
  s.think();
  EXPECT_EQ(s.rec().moveData.moveList.back().timeLength, 1);
  // The third think after the walk began takes the last queued step, the strike with skill 0.
  s.think();
  EXPECT_EQ(s.me->callsOf("aiAttackObj"), std::vector<std::string>{"aiAttackObj(0, 0)"});
  // Within reach of skill 0 it turns at once and strikes at the next think.
  s.enemy->x = 600;
  EXPECT_EQ(s.decide({1, 1}), "in reach 0");
  // At a target reported dead it only turns.
  s.enemy->dead = true;
  // Facing away from the target at 600 makes the turn visible even though no strike follows.
  s.me->dir = -1;
  EXPECT_EQ(s.decide({1, 1}), "nothing");
  EXPECT_TRUE(s.turned());
}

TEST_P(FlameManTest, ThirtyOrMoreBeyondAnEdgeItRunsBackInFromEitherBranch) {
  const FlameMan& v = GetParam();
  testing::BehaviourScene s(v.id);
  struct Case {
    double x, first;
    std::string started;
  };
  // The limits are inclusive: -30 and 1030 run back to 10 and 990 on either branch, while -29 and
  // 1029 still act as on screen.
  const Case cases[] = {
      {-30, 1, "walk back 10"},     {-30, 100, "walk back 10"}, {1030, 1, "walk back 990"},
      {1030, 100, "walk back 990"}, {-29, 1, "approach 0"},     {1029, 100, "strike 1"},
  };
  for (const Case& c : cases) {
    s.me->x = c.x;
    EXPECT_EQ(s.decide({c.first, 1}), c.started) << c.x << ", " << c.first;
  }
}

TEST_P(FlameManTest, WithNoEnemyNeitherBranchDoesAnythingEvenOffScreen) {
  testing::BehaviourScene s(GetParam().id);
  s.me->target = 0;
  s.me->x = -100;
  EXPECT_EQ(s.decide({1, 1}), "nothing");
  EXPECT_EQ(s.decide({100, 1}), "nothing");
  // Drops the entries of the two decisions above, so the last aiSetTarget belongs to the event.
  s.me->calls.clear();
  s.event("target");
  EXPECT_EQ(s.me->callsOf("aiSetTarget").back(), "aiSetTarget(1)") << "its own index";
  s.me->target = 2;
  s.rec().propertys.targetID = 0;
  s.event("target");
  EXPECT_EQ(s.me->callsOf("aiSetTarget").back(), "aiSetTarget(2)");
}

TEST_P(FlameManTest, OnlyTheHardVariantDropsItsCircleWhenHit) {
  const FlameMan& v = GetParam();
  testing::BehaviourScene s(v.id);
  // A first roll of 1 enters the approach branch and 100 fails its split at 50, which gives the
  // circle.
  ASSERT_EQ(s.decide({1, 100}), "circle " + runtime::formatNumber(v.pause));
  ASSERT_TRUE(s.holdsAPlace());
  s.event("hurt");
  EXPECT_EQ(s.rec().nextActions.empty(), v.hitClears);
  EXPECT_EQ(s.rec().isClearAllAction, v.hitClears);
  EXPECT_EQ(s.holdsAPlace(), !v.hitClears);
  // The behaviour's function is called directly below, so its object has to be made the current
  // one first.
  s.state.call("aiLazyInit", {runtime::Value(s.kMe)});
  double frame = s.state.call("onWander_" + s.id, {runtime::Value(0.01)}).first().number();
  EXPECT_EQ(frame, v.hitClears ? 1 : 0) << "the walk ends at the next frame only when cleared";
}

INSTANTIATE_TEST_SUITE_P(Variants, FlameManTest, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<FlameMan>& p) {
                           return "Behaviour" + std::to_string(p.param.id);
                         });

}  // namespace
}  // namespace arpg::script::ai_obj
