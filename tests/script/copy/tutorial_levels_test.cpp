// The tutorials' own roads: tutorial 1's hazard cycle, tutorial 2's meteors and goblins,
// tutorial 3's trap volleys and the boss's one armour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/table.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

// The level's road from line `first` on; its monsters' behaviours run beside it.
std::vector<std::string> from(TestSession& t, std::size_t first) {
  return t.levelLines(first);
}

// Pairs at counts 1, 3, 5 and 7 of a counter that goes back to 0 after 7: seconds 1, 3, 5, 7,
// 8, 10, 12, 14, 15 ...; the wave picks the row, and wave 2 takes the counter where it was.
TEST(Tutorial1, HazardPairsFollowTheSevenCountCycleAndItsReset) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_1001"));
  EXPECT_TRUE(t.trace().has("addEventCheck(1, 3, \"addMonster03\", 0, 1000)"));
  std::size_t first = t.lines().size();
  b.advance(16000);
  const int upper1[] = {200, 400, 600, 800}, lower1[] = {800, 600, 400, 200};
  std::vector<std::string> expected;
  for (int tick = 1; tick <= 16; ++tick) {
    int count = (tick - 1) % 7 + 1;
    expected.push_back("> addMonster03()");
    expected.push_back("getCurWave() = 1");
    if (count % 2 == 1) {
      int k = count / 2;
      expected.push_back("addMonster(100104, " + std::to_string(11 + 2 * k) + ", " +
                         std::to_string(upper1[k]) + ", 240, 0)");
      expected.push_back("addMonster(100104, " + std::to_string(12 + 2 * k) + ", " +
                         std::to_string(lower1[k]) + ", 30, 1000)");
    }
  }
  EXPECT_EQ(from(t, first), expected);
  b.kill(1);  // wave 1 ends with hazards standing
  ASSERT_EQ(b.wave(), 2);
  std::size_t wave2 = t.lines().size();
  b.advance(1000);  // count 3 of the cycle, in wave 2's row
  EXPECT_EQ(from(t, wave2), (std::vector<std::string>{"> addMonster03()", "getCurWave() = 2",
                                                      "addMonster(100104, 21, 1500, 240, 0)",
                                                      "addMonster(100104, 22, 1800, 30, 1000)"}));
}

TEST(Tutorial1, KillingWaveTwoWithinThreeSecondsWinsBeforeTheReinforcements) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_1001"));
  b.kill(1);
  b.killTogether({2, 3, 4});
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
  EXPECT_EQ(t.count("> addMonster02()"), 0u);
}

// Four meteors, at 10, 20, 30 and 40 s, each with its tip, at the player (y held at 220), all
// under index 11; the golden goblins come once, at the first update of wave 2, while object 7
// lives.
TEST(Tutorial2, FourMeteorsThenNoneAndTheGoblinsOnceWhileTheCatDemonLives) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_1002"));
  b.movePlayer(700, 250);
  b.advance(60000);
  EXPECT_EQ(t.count("> addMonster03()"), 6u);
  EXPECT_EQ(t.count("showTip(3000, \"危险！快释放闪避技能\")"), 4u);
  EXPECT_EQ(t.count("addMonster(100204, 11, 700, 220, 0)"), 4u);
  for (int i : {1, 2, 3, 4, 5, 6})
    b.kill(i);
  ASSERT_EQ(b.wave(), 2);
  std::size_t wave2 = t.lines().size();
  b.advance(50);
  std::vector<std::string> road = from(t, wave2);
  ASSERT_GE(road.size(), 8u);
  EXPECT_EQ(road[0], "> addMonster02()");
  EXPECT_EQ(road[1], "isObjAlive(7) = true");
  EXPECT_EQ(road[2], "showTip(3000, \"讨厌，不杀死这猫妖，这些哥布林会不断出现\")");
  EXPECT_EQ(road[3], "addMonster(100202, 5, 1200, 200, 0)");
  EXPECT_EQ(road[7], "removeEventCheck(1, 2)");
  b.advance(1000);
  EXPECT_EQ(t.count("> addMonster02()"), 1u);
  EXPECT_EQ(b.object(5)->type, 100202);  // index 5 now names the golden goblin
}

struct Tutorial3 : ::testing::Test {
  Tutorial3() {
    EXPECT_TRUE(t.battle().startLevel("copy/copy_1003"));
    // Listens to the level's attack orders as the traps' behaviour would.
    t.state().define("recordOrder", [this](runtime::State&, runtime::Args a) -> runtime::ValueList {
      orders.push_back(static_cast<int>(a[0].table()->get("idx").number()));
      return {};
    });
    t.state().call("addEventListener", {runtime::Value("copy"), runtime::Value("atk"),
                                        runtime::Value(1), t.state().global("recordOrder")});
  }
  std::vector<int> volley() {
    orders.clear();
    t.battle().advance(1500);
    return orders;
  }
  TestSession t;
  std::vector<int> orders;
};

// Every 1.5 s while the guard lives, twelve traps of four columns fire; the quiet column moves
// one step right with each volley and starts again at x 330 after x 930.
TEST_F(Tutorial3, VolleysLeaveOneColumnQuietInTurnWhileTheGuardLives) {
  const std::vector<std::vector<int>> columns = {
      {15, 16, 41}, {17, 18, 40}, {19, 20, 42}, {21, 22, 43}, {23, 24, 44}};
  const std::vector<std::vector<int>> order = {{2, 3, 4, 5}, {1, 3, 4, 5}, {2, 1, 4, 5},
                                               {2, 3, 1, 5}, {2, 3, 4, 1}, {2, 3, 4, 5}};
  for (const auto& cols : order) {
    std::vector<int> expected;
    for (int c : cols)
      expected.insert(expected.end(), columns[c - 1].begin(), columns[c - 1].end());
    EXPECT_EQ(volley(), expected);
  }
  t.battle().kill(1);
  EXPECT_EQ(t.battle().wave(), 2);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(volley(), std::vector<int>{});
  for (int trap : {15, 24, 44})
    EXPECT_TRUE(t.battle().object(trap)->alive);
}

// The boss takes the super armour once, at the blow that first takes it to 80 % or less.
TEST_F(Tutorial3, TheBossTakesItsArmourAtTheFirstDropTo80PercentAndNeverAgain) {
  auto& b = t.battle();
  b.kill(1);
  for (int i : {101, 102, 2, 3, 4, 5, 6, 7})
    b.kill(i);
  ASSERT_EQ(b.wave(), 3);
  EXPECT_TRUE(t.trace().has("addEventCheck(2, 9, \"hp\", 99, 80)"));
  double hp = b.object(99)->maxHp;
  b.damage(99, hp * 0.1);  // 90 %
  EXPECT_EQ(t.count("> hp()"), 0u);
  std::size_t before = t.lines().size();
  b.damage(99, hp * 0.5);  // 40 % at one blow
  std::vector<std::string> road = from(t, before);
  auto fired = std::find(road.begin(), road.end(), "> hp()");
  ASSERT_NE(fired, road.end());
  EXPECT_EQ(*(fired + 1), "showTip(3000, \"不好，首领狂暴进入霸体状态了，游走输出\")");
  EXPECT_EQ(*(fired + 2), "addBuff2Obj(99, 10100)");
  b.damage(99, hp * 0.2);
  EXPECT_EQ(t.count("> hp()"), 1u);
  EXPECT_EQ(t.count("addBuff2Obj(99, 10100)"), 1u);
}

}  // namespace
}  // namespace arpg::test
