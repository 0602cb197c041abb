// The berserk fire and ice bosses, 6002 and 6003 (one design), as their graphs in assets/ai/ play
// them over scripted rolls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "behaviour_scene.hpp"

namespace arpg::script::ai_obj {
namespace {

// A countdown of one special skill: its property, value after creation, restart value and skill.
struct Countdown {
  const char* property;
  // The two values need not agree: num2 of 6003 starts at 20 but returns to 15, so it strikes at
  // 21, then at 36 and 51.
  double start, restart, skill;
};

struct Boss {
  int id;
  // In the order in which the hunt looks at them.
  Countdown first, second, third;
  // For 6002 this equals the third countdown's skill, 6, so there the text of a strike alone
  // cannot tell the two apart; for 6003 they are 5 and 4.
  double berserkSkill;
  // The specials of the first minute when every think rolls below 50: "<second>: strike <skill>".
  std::vector<std::string> firstMinute;
};

// The minute of 6002 shows how ties push a skill back. At second 20 both num2 and num1 reach 0;
// num2 is looked at first, so skill 5 strikes at 20 and skill 6 at 21. Restarted at 21 with 20,
// num1 is due at 41, ties with num2 again and strikes at 42. A change to a start, a restart or the
// order means working out this list anew.
const Boss kBosses[] = {
    {6002,
     {"huoqiuyu", 15, 15, 2},
     {"num2", 10, 10, 5},
     {"num1", 20, 20, 6},
     6,
     {"10: strike 5", "15: strike 2", "20: strike 5", "21: strike 6", "30: strike 2",
      "31: strike 5", "41: strike 5", "42: strike 6", "45: strike 2", "51: strike 5",
      "60: strike 2"}},
    {6003,
     {"xiaobingyu", 10, 10, 1},
     {"num2", 20, 15, 2},
     {"num1", 15, 20, 4},
     5,
     {"10: strike 1", "15: strike 4", "20: strike 1", "21: strike 2", "30: strike 1",
      "35: strike 4", "36: strike 2", "40: strike 1", "50: strike 1", "51: strike 2",
      "55: strike 4", "60: strike 1"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Boss's namespace; a
// failing parameter then prints as its id instead of as raw bytes.
void PrintTo(const Boss& b, std::ostream* os) {
  *os << b.id;
}

struct BerserkBossTest : ::testing::TestWithParam<Boss> {};

struct Scene : testing::BehaviourScene {
  explicit Scene(const Boss& b) : BehaviourScene(b.id), boss(b) {}
  // Values go by the boss's own order, not by property name: the second is num2 and the third
  // num1.
  void countdowns(double first, double second, double third) {
    setOwn(boss.first.property, first);
    setOwn(boss.second.property, second);
    setOwn(boss.third.property, third);
  }
  std::vector<double> countdowns() {
    return {own(boss.first.property), own(boss.second.property), own(boss.third.property)};
  }
  static std::string strike(double skill) { return "strike " + runtime::formatNumber(skill); }
  Boss boss;
};

TEST_P(BerserkBossTest, StartsItsCountdownsAndCountsThemDownEverySecond) {
  const Boss& b = GetParam();
  Scene s(b);
  std::string id = std::to_string(b.id);
  EXPECT_EQ(s.me->callsOf("aiAddEvent"),
            std::vector<std::string>{"aiAddEvent(1, " + id + ", _cEvent_" + id + "_68, 1000)"});
  EXPECT_EQ(s.countdowns(), (std::vector<double>{b.first.start, b.second.start, b.third.start}));
  EXPECT_EQ(s.own("num3"), 0);
  // 25 ticks pass the largest start, 20, so each countdown ends below zero, for 6002 at -10, -15
  // and -5. A floor at zero would show here.
  for (int i = 0; i < 25; ++i)
    s.tick(68);
  EXPECT_EQ(s.countdowns(),
            (std::vector<double>{b.first.start - 25, b.second.start - 25, b.third.start - 25}));
  EXPECT_EQ(s.own("num3"), 0);
}

TEST_P(BerserkBossTest, ARollBelowFiftyFiresTheFirstReadySkillInItsOrderAndRestartsOnlyThat) {
  const Boss& b = GetParam();
  Scene s(b);
  struct Case {
    std::vector<double> before;
    double roll;
    std::string started;
    std::vector<double> after;
  };
  double r1 = b.first.restart, r2 = b.second.restart, r3 = b.third.restart;
  // Ready means zero or less: with {1, -4, 0} the first is passed over and the second fires. It
  // then holds its full restart value, not that value less 4, and the third stays at 0 for a later
  // roll.
  const Case cases[] = {
      {{0, 0, 0}, 49, Scene::strike(b.first.skill), {r1, 0, 0}},
      {{0, 0, 0}, 50, "circle 0.1", {0, 0, 0}},
      {{1, -4, 0}, 49, Scene::strike(b.second.skill), {1, r2, 0}},
      {{1, 1, 0}, 1, Scene::strike(b.third.skill), {1, 1, r3}},
      {{1, 1, 1}, 49, "approach 0", {1, 1, 1}},
  };
  for (const Case& c : cases) {
    s.countdowns(c.before[0], c.before[1], c.before[2]);
    std::string at = ::testing::PrintToString(c.before) + " roll " + std::to_string(c.roll);
    EXPECT_EQ(s.decide({c.roll}), c.started) << at;
    EXPECT_EQ(s.countdowns(), c.after) << at;
  }
}

TEST_P(BerserkBossTest, ItsFirstSpecialsComeAtTheirStartsAndLaterOnesAtTheirRestarts) {
  const Boss& b = GetParam();
  Scene s(b);
  std::vector<std::string> strikes;
  for (int second = 1; second <= 60; ++second) {
    // The tick comes before the think, so a countdown of 10 stands at 0 in the think of second 10
    // and fires in that same second.
    s.tick(68);
    std::string started = s.decide({1});
    if (started.rfind("strike", 0) == 0)
      strikes.push_back(std::to_string(second) + ": " + started);
  }
  // A special waits a second when one before it in the order is ready at the same time.
  EXPECT_EQ(strikes, b.firstMinute);
}

TEST_P(BerserkBossTest, BelowTwentyPercentItFiresItsBerserkSkillOnceAndLeavesTheCountdownsAlone) {
  const Boss& b = GetParam();
  Scene s(b);
  s.me->hpPer = 20;
  EXPECT_EQ(s.decide({50}), "circle 0.1") << "twenty percent is the normal phase";
  s.me->hpPer = 19;
  // 1100 is far enough past the right edge to call for a walk back, so the strike below also shows
  // that the berserk skill goes ahead of the screen check.
  s.me->x = 1100;
  // The third countdown is ready on purpose. Had the strike come from it, it would have restarted;
  // its staying at 0 proves the berserk branch fired, which matters for 6002, where both use skill
  // 6.
  s.countdowns(1, 1, 0);
  EXPECT_EQ(s.decide({49}), Scene::strike(b.berserkSkill));
  EXPECT_TRUE(s.me->callsOf("aiSetTarget").empty()) << "no new target";
  EXPECT_EQ(s.own("num3"), 1);
  EXPECT_EQ(s.countdowns(), (std::vector<double>{1, 1, 0}));
  s.me->x = 500;
  // The berserk skill left the third countdown ready: it fires at the next roll below 50 (the
  // fire woman's meteor, though of the berserk skill's index).
  EXPECT_EQ(s.decide({49}), Scene::strike(b.third.skill));
  // Healing and falling low again must not bring the skill back, since num3 stays 1. The
  // countdowns now read 1, 1 and the third's restart value, so none is ready and a 49 falls
  // through to the approach.
  s.me->hpPer = 90;
  EXPECT_EQ(s.decide({49}), "approach 0");
  s.me->hpPer = 1;
  EXPECT_EQ(s.decide({49}), "approach 0") << "once for the boss's life";
}

TEST_P(BerserkBossTest, ThirtyOrMoreBeyondAnEdgeItWalksBackAndAHitDropsItsApproach) {
  Scene s(GetParam());
  struct Case {
    double x;
    std::string started;
  };
  // No tick has run, so the countdowns are still at their starts and a 49 can only approach. The
  // last case leaves an approach queued for the hit below to drop.
  for (Case c : {Case{1030, "walk back 990"}, Case{1029, "in reach 0"}, Case{-30, "walk back 10"},
                 Case{-29, "approach 0"}}) {
    s.me->x = c.x;
    EXPECT_EQ(s.decide({49}), c.started) << c.x;
  }
  s.event("hurt");
  EXPECT_TRUE(s.rec().nextActions.empty());
  EXPECT_EQ(s.decide({50}), "circle 0.1");
}

TEST_P(BerserkBossTest, AnswersATargetEventWithItsTargetOrTheNearestOrItself) {
  Scene s(GetParam());
  for (double target : {2.0, 0.0}) {
    // Without this reset the second round could answer with the id held from the first, and the
    // fallback would go untested.
    s.rec().propertys.targetID = 0;
    s.me->target = target;
    s.me->calls.clear();
    s.event("target");
    EXPECT_EQ(s.me->callsOf("aiSetTarget").back(),
              target > 0 ? "aiSetTarget(2)" : "aiSetTarget(1)");
  }
}

// The generated name becomes part of the test's name, so GoogleTest needs it unique and made of
// letters, digits or underscores, as in "Behaviour6002".
INSTANTIATE_TEST_SUITE_P(Bosses, BerserkBossTest, ::testing::ValuesIn(kBosses),
                         [](const ::testing::TestParamInfo<Boss>& p) {
                           return "Behaviour" + std::to_string(p.param.id);
                         });

}  // namespace
}  // namespace arpg::script::ai_obj
