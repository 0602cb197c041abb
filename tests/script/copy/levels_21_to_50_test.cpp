// The roads of levels 21-50 that their files must give exactly: level 43's delayed spawns and
// facing call by call, the random waves of levels 25 and 39 drawn from the seed, the indices that
// levels 30 and 40 give again, and the level data kept as given where it departs from the waves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/table.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

// The calls of one callback: from the line "> name()" to the next callback's line.
std::vector<std::string> callOf(TestSession& t, const std::string& name, std::size_t from = 0) {
  const auto& lines = t.lines();
  std::vector<std::string> out;
  std::size_t i = from;
  while (i < lines.size() && lines[i] != "> " + name + "()")
    ++i;
  for (++i; i < lines.size() && lines[i].rfind("> ", 0) != 0; ++i)
    out.push_back(lines[i]);
  return out;
}

std::string prefixOf(const std::string& line) {
  // "addMonster(type, idx, " : the point left out.
  std::size_t comma = line.find(", ", line.find(", ") + 2);
  return line.substr(0, comma + 2);
}

struct Level43 : ::testing::Test {
  Level43() { EXPECT_TRUE(t.battle().startLevel("copy/copy_10431")); }
  std::vector<std::string> placed(std::size_t from) {
    std::vector<std::string> out;
    for (const std::string& l : callOf(t, "newWaveEnemy", from)) {
      if (l.rfind("addMonster(", 0) == 0)
        out.push_back(prefixOf(l));
      else
        out.push_back(l);
    }
    return out;
  }
  void kill(std::initializer_list<int> indices) {
    for (int idx : indices)
      t.battle().kill(idx);
  }
  TestSession t;
};

// Every wave's spawns, registrations and turns in the order of the level's design; the delayed
// monsters at their given points, the wave-2 ones turned toward the player as they come.
TEST_F(Level43, EachWaveMakesItsCallsInOrderAndEndsOnlyWithItsDelayedMonstersDead) {
  auto& b = t.battle();
  EXPECT_EQ(callOf(t, "loadConfig"),
            (std::vector<std::string>{
                "setTotalWave(4)", "setMapRange(1, 2600, 1, 320)", "setWaveRange(1, 1, 1, 1100)",
                "setWaveRange(2, 600, 500, 1600)", "setWaveRange(3, 1600, 1500, 2600)",
                "setWaveRange(4, 1800, 1500, 2600)", "setPlayerPos(320, 240)"}));
  EXPECT_EQ(placed(0), (std::vector<std::string>{
                           "getCurWave() = 1", "addMonster(404304, 1, ", "addMonster(404304, 2, ",
                           "addMonster(404302, 3, ", "addMonster(404301, 4, ",
                           "addEventCheck(1, 1, \"_copyAddMonster1\", 0, 1000)",
                           "addEventCheck(1, 2, \"_copyAddMonster2\", 0, 2000)",
                           "addEventCheck(1, 3, \"_copyAddMonster3\", 0, 3000)",
                           "addEventCheck(1, 4, \"_copyAddMonster4\", 0, 4000)"}));
  kill({1, 2});
  EXPECT_EQ(b.wave(), 1);
  b.advance(4000);
  const char* column[] = {"1091, 102", "1091, 159", "1092, 215", "1093, 268"};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(callOf(t, "_copyAddMonster" + std::to_string(n)),
              (std::vector<std::string>{
                  "addMonster(404303, " + std::to_string(28 + n) + ", " + column[n - 1] + ", 0)",
                  "removeEventCheck(1, " + std::to_string(n) + ")"}));
  }
  kill({29, 30, 31});
  EXPECT_EQ(b.wave(), 1);
  std::size_t wave2 = t.lines().size();
  kill({32});
  ASSERT_EQ(b.wave(), 2);
  EXPECT_EQ(placed(wave2),
            (std::vector<std::string>{
                "getCurWave() = 2", "addMonster(404303, 5, ", "getObjPosX(5) = 506",
                "getPlayerPosX() = 320", "setObjAttr(5, 4, -1)",
                "addEventCheck(1, 5, \"_copyAddMonster5\", 0, 2000)",
                "addEventCheck(1, 6, \"_copyAddMonster6\", 0, 1000)",
                "addEventCheck(1, 7, \"_copyAddMonster7\", 0, 4000)", "addMonster(404304, 6, ",
                "addMonster(404304, 7, ", "addMonster(404304, 8, "}));
  b.advance(4000);
  struct Delayed {
    int n, idx;
    const char* point;
    double x;
  } delayed[] = {{6, 34, "507, 143", 507}, {5, 33, "506, 196", 506}, {7, 35, "504, 248", 504}};
  std::size_t at = wave2;
  for (const Delayed& d : delayed) {
    std::string idx = std::to_string(d.idx);
    std::string name = "_copyAddMonster" + std::to_string(d.n);
    EXPECT_EQ(callOf(t, name, at),
              (std::vector<std::string>{
                  "addMonster(404303, " + idx + ", " + d.point + ", 0)",
                  "getObjPosX(" + idx + ") = " + std::to_string(static_cast<int>(d.x)),
                  "getPlayerPosX() = 320", "setObjAttr(" + idx + ", 4, -1)",
                  "removeEventCheck(1, " + std::to_string(d.n) + ")"}))
        << name;
    at = t.trace().find("> " + name + "()");  // they come in the order of their delays
  }
  kill({5, 6, 7, 8, 33, 34});
  EXPECT_EQ(b.wave(), 2);
  std::size_t wave3 = t.lines().size();
  kill({35});
  ASSERT_EQ(b.wave(), 3);
  std::vector<std::string> three = placed(wave3);
  EXPECT_EQ(three,
            (std::vector<std::string>{
                "getCurWave() = 3", "addMonster(404304, 9, ", "addMonster(404304, 10, ",
                "addMonster(404304, 11, ", "addMonster(404304, 12, ", "addMonster(404303, 13, ",
                "addMonster(404303, 14, ", "addMonster(404303, 15, ", "addMonster(404303, 16, ",
                "addMonster(404305, 17, ", "addMonster(404301, 18, ", "addMonster(404302, 19, "}));
  std::size_t wave4 = t.lines().size();
  kill({9, 10, 11, 12, 13, 14, 15, 16, 17});
  ASSERT_EQ(b.wave(), 4);
  std::vector<std::string> four = callOf(t, "newWaveEnemy", wave4);
  ASSERT_EQ(four.size(), 22u);
  EXPECT_EQ(four[1], "addMonster(404304, 20, 2089.5, 120, 0)");
  EXPECT_EQ(prefixOf(four[5]), "addMonster(404306, 24, ");
  for (int k = 0; k < 4; ++k) {
    std::string idx = std::to_string(25 + k);
    EXPECT_EQ(prefixOf(four[6 + 4 * k]), "addMonster(404303, " + idx + ", ");
    // The player stands at x 320 here, left of the column.
    EXPECT_EQ(four[9 + 4 * k], "setObjAttr(" + idx + ", 4, -1)");
  }
  kill({20, 21, 22, 23});
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  kill({24});
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
  for (int uncounted : {3, 4, 18, 19})
    EXPECT_TRUE(b.isObjAlive(uncounted)) << uncounted;
}

// The addMonster calls of the first wave, random points and all.
std::vector<std::string> firstWave(const std::string& path, std::uint32_t seed) {
  TestSession t({}, seed);
  EXPECT_TRUE(t.battle().startLevel(path));
  std::vector<std::string> out;
  for (const std::string& l : callOf(t, "newWaveEnemy")) {
    if (l.rfind("addMonster(", 0) == 0)
      out.push_back(l);
  }
  return out;
}

TEST(RandomWaves, TheSameSeedGivesTheSameRoadAndAnotherSeedAnother) {
  for (const char* path : {"copy/copy_10251", "copy/copy_10391"}) {
    std::vector<std::string> road = firstWave(path, 3);
    EXPECT_FALSE(road.empty()) << path;
    EXPECT_EQ(firstWave(path, 3), road) << path;
    EXPECT_NE(firstWave(path, 4), road) << path;
  }
  // Level 25's waves under automatic indices; level 39's lanes at x 1200, the second four held
  // back one to four seconds, then its random points.
  std::vector<std::string> road = firstWave("copy/copy_10251", 3);
  ASSERT_EQ(road.size(), 5u);
  EXPECT_EQ(prefixOf(road[0]), "addMonster(402501, 101, ");
  EXPECT_EQ(prefixOf(road[4]), "addMonster(402502, 105, ");
  road = firstWave("copy/copy_10391", 3);
  ASSERT_EQ(road.size(), 10u);
  EXPECT_EQ(road[0], "addMonster(403901, 101, 1200, 60, 0)");
  EXPECT_EQ(road[7], "addMonster(403902, 108, 1200, 300, 4000)");
  EXPECT_EQ(prefixOf(road[9]), "addMonster(403903, 110, ");
}

// The first hazard takes 101, the index that wave 4 later gives its floating circle: from then
// on 101 names the circle, and the hazard stays on the field.
TEST(Level30, TheFirstHazardAndWaveFoursCircleShareIndex101) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10301"));
  b.advance(5000);
  EXPECT_EQ(t.count("addMonster(403006, 101, 320, 240, 0)"), 1u);
  EXPECT_EQ(t.count("addMonster(403007, 102, 320, 240, 0)"), 1u);
  for (int idx : {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})
    b.kill(idx);
  ASSERT_EQ(b.wave(), 4);
  EXPECT_EQ(t.count("addMonster(403005, 101, 2801, 160, 0)"), 1u);
  ASSERT_NE(b.object(101), nullptr);
  EXPECT_EQ(b.object(101)->type, 403005);
  int tombstones = 0;  // the one placed in wave 1 and the hazard
  for (const auto& o : b.objects())
    tombstones += o.type == 403006 && o.alive;
  EXPECT_EQ(tombstones, 2);
}

TEST(Level40, EveryHazardTakesIndex500) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10401"));
  b.advance(21000);
  EXPECT_EQ(t.starting("addMonster(404005, ").size(), 3u);
  EXPECT_EQ(t.count("addMonster(404005, 500, 100, 100, 0)"), 3u);
  EXPECT_EQ(b.object(500)->type, 404005);
}

// Level data that departs from what the waves would give is handed over as written.
TEST(LevelDataAsGiven, MonsterNumAndOffMapPointsAreKept) {
  TestSession t;
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10361"));
  // Its waves count 48 monsters besides the boss whose death ends the last wave.
  auto num = t.state().global("monster_num").table();
  ASSERT_TRUE(num);
  EXPECT_EQ(num->get(1).number(), 50);
  EXPECT_EQ(num->get(2).number(), 1);
  EXPECT_EQ(num->get(3).number(), 0);

  // Level 37's last lane starts at y 0, below the map, at x 2500 beyond its right edge at 2200.
  TestSession u;
  auto& b = u.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10371"));
  b.autoPlay(10 * 60 * 1000);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
  EXPECT_EQ(u.starting("addMonster(403702, ").size(), 12u);
  bool lane = false;
  for (const std::string& l : u.starting("addMonster(403702, "))
    lane = lane || l.find(", 2500, 0, 0)") != std::string::npos;
  EXPECT_TRUE(lane);
}

}  // namespace
}  // namespace arpg::test
