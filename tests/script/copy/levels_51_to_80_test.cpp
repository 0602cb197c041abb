// Levels 51-80 where their own data departs from the form's general rules, and the levels whose
// waves draw automatic indices or random points: each played to its end on the stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/table.hpp"
#include "support/case_name.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

constexpr double kLimitMs = 30 * 60 * 1000;

struct Spawn {
  int type = 0;
  int index = 0;
};

// The monsters the level placed, in the order of its calls, read off the trace.
std::vector<Spawn> spawns(TestSession& t) {
  std::vector<Spawn> out;
  for (const std::string& line : t.starting("addMonster(")) {
    std::istringstream in(line.substr(line.find('(') + 1));
    Spawn s;
    char comma = 0;
    in >> s.type >> comma >> s.index;
    out.push_back(s);
  }
  return out;
}

std::vector<std::string> playedRoad(const std::string& path, std::uint32_t seed) {
  TestSession t({}, seed);
  EXPECT_TRUE(t.battle().startLevel(path)) << path;
  t.battle().autoPlay(kLimitMs);
  EXPECT_EQ(t.battle().outcome(), sim::Outcome::Win) << path << " seed " << seed;
  std::vector<std::string> road = t.starting("getRandomInt(");
  for (const std::string& line : t.starting("addMonster("))
    road.push_back(line);
  return road;
}

// The merchant and its six guards stand at random points, and so do the two bosses the merchant
// brings in at half health: one seed gives one road, another seed another.
TEST(Level54, RandomPointsFollowTheSeed) {
  std::vector<std::string> first = playedRoad("copy/copy_10541", 3);
  EXPECT_EQ(first, playedRoad("copy/copy_10541", 3));
  EXPECT_NE(first, playedRoad("copy/copy_10541", 4));
}

TEST(Level54, TheBossesComeOnceAtHalfHealthAndTheWinNeedsAllThree) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10541"));
  EXPECT_TRUE(t.trace().has("addEventCheck(2, 80, \"_monster7\", 10, 50)"));
  b.advance(10);
  std::vector<Spawn> placed = spawns(t);
  ASSERT_EQ(placed.size(), 7u);
  EXPECT_EQ(placed[0].index, 10);
  for (std::size_t i = 1; i < placed.size(); ++i)
    EXPECT_EQ(placed[i].index, 100 + static_cast<int>(i));
  b.damage(10, b.object(10)->maxHp * 0.49);
  EXPECT_EQ(t.count("> _monster7()"), 0u);
  b.damage(10, b.object(10)->maxHp * 0.01);
  EXPECT_EQ(t.count("> _monster7()"), 1u);
  b.kill(10);
  b.kill(11);
  EXPECT_EQ(t.count("> _monster7()"), 1u);
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  b.kill(12);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
  EXPECT_EQ(b.wave(), 1);
}

// The delayed spawns take 34-39, two above the last placed index (32), and each comes once.
TEST(Level57, DelayedSpawnsKeepTheirIndicesAboveThePlacedOnes) {
  TestSession t;
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10571"));
  t.battle().autoPlay(kLimitMs);
  ASSERT_EQ(t.battle().outcome(), sim::Outcome::Win);
  std::vector<int> late;
  int highestPlaced = 0;
  for (const Spawn& s : spawns(t)) {
    if (s.index >= 34)
      late.push_back(s.index);
    else
      highestPlaced = std::max(highestPlaced, s.index);
  }
  EXPECT_EQ(highestPlaced, 32);
  EXPECT_EQ(late, (std::vector<int>{34, 35, 36, 37, 38, 39}));
  EXPECT_TRUE(t.trace().has("addEventCheck(1, 1, \"_copyAddMonster1\", 0, 3000)"));
  EXPECT_TRUE(t.trace().has("addEventCheck(1, 6, \"_copyAddMonster6\", 0, 1000)"));
}

// Its last wave's kill total (22) counts the boss, which comes as a delayed spawn; its
// monster_num still says {21, 1, 0}, as the host reads it, and the boss's death wins.
TEST(Level61, MonsterNumIsKeptAsGiven) {
  TestSession t;
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10611"));
  runtime::Value num = t.state().global("monster_num");
  ASSERT_TRUE(num.isTable());
  EXPECT_EQ(num.table()->get(runtime::Value(1)).number(), 21);
  EXPECT_EQ(num.table()->get(runtime::Value(2)).number(), 1);
  EXPECT_EQ(num.table()->get(runtime::Value(3)).number(), 0);
  t.battle().autoPlay(kLimitMs);
  EXPECT_EQ(t.battle().outcome(), sim::Outcome::Win);
  ASSERT_NE(t.battle().object(20), nullptr);
  EXPECT_FALSE(t.battle().object(20)->alive);
  EXPECT_TRUE(t.trace().has("addEventCheck(1, 4, \"_copyAddMonster4\", 0, 3000)"));
}

// Waves that place some of their monsters under the level's own counter: the counter hands out
// 101, 102, ... in call order to the wave's spawns and the periodic hazard alike, never twice.
struct CounterCase {
  const char* path;
  std::vector<int> waveTypes;  // the types the first waves place under the counter, in order
};

void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << c.path;
}

class AutomaticIndicesInWaves : public ::testing::TestWithParam<CounterCase> {};

TEST_P(AutomaticIndicesInWaves, RunOnFromOneCounter) {
  const CounterCase& c = GetParam();
  TestSession t;
  ASSERT_TRUE(t.battle().startLevel(c.path));
  t.battle().autoPlay(kLimitMs);
  ASSERT_EQ(t.battle().outcome(), sim::Outcome::Win);
  std::vector<int> fromWaves;
  int next = 101;
  for (const Spawn& s : spawns(t)) {
    if (s.index < 101)
      continue;
    EXPECT_EQ(s.index, next++) << c.path;
    if (std::find(c.waveTypes.begin(), c.waveTypes.end(), s.type) != c.waveTypes.end())
      fromWaves.push_back(s.type);
  }
  std::vector<int> expected = c.waveTypes;
  fromWaves.resize(std::min(fromWaves.size(), expected.size()));
  EXPECT_EQ(fromWaves, expected) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AutomaticIndicesInWaves,
    ::testing::Values(
        // five random hazards at the start of wave 1, before the periodic one's first at 20 s
        CounterCase{"copy/copy_10671", {406706, 406706, 406706, 406706, 406706}},
        // four and four random hazards of wave 1, the only users of the counter
        CounterCase{"copy/copy_10681",
                    {406805, 406805, 406805, 406805, 406806, 406806, 406806, 406806}},
        // a robot in each of waves 3-5, between the fireballs and arrow rains of the hazard
        CounterCase{"copy/copy_10701", {407006, 407006, 407006}}),
    [](const auto& p) {
      std::string_view path = p.param.path;
      return caseName(path.substr(path.rfind('/') + 1));
    });

}  // namespace
}  // namespace arpg::test
