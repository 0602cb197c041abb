// The roads the level files must give exactly: level 18's rosters, level 16's capped spawner,
// level 4's filler at every evaluation, compared call by call with the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_session.hpp"

namespace arpg::test {
namespace {

bool startsWith(const std::string& line, const std::string& prefix) {
  return line.rfind(prefix, 0) == 0;
}

// The roster of a wave: registered as the wave begins, placed one second later, once.
TEST(Level18, EachRosterIsPlacedOneSecondAfterItsWaveBeginsAndOnlyOnce) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10181"));
  EXPECT_TRUE(t.trace().has("addEventCheck(1, 1, \"addMonster01\", 0, 1000)"));
  EXPECT_TRUE(b.objects().empty());
  b.advance(950);
  EXPECT_TRUE(b.objects().empty());  // the wave does not end in that second either
  EXPECT_EQ(b.wave(), 1);
  b.advance(50);
  std::vector<std::string> road = t.levelLines(t.trace().find("> addMonster01()"));
  ASSERT_EQ(road.size(), 10u);
  EXPECT_TRUE(startsWith(road[1], "getRandomInt(10, 1100) = "));
  EXPECT_TRUE(startsWith(road[2], "getRandomInt(10, 300) = "));
  EXPECT_TRUE(startsWith(road[3], "addMonster(401801, 101, "));
  EXPECT_TRUE(startsWith(road[6], "addMonster(401801, 102, "));
  EXPECT_EQ(road[7], "addMonster(401802, 103, 1800, 100, 0)");
  EXPECT_EQ(road[8], "addMonster(401802, 104, 1800, 200, 0)");
  EXPECT_EQ(road[9], "removeEventCheck(1, 1)");
  b.advance(5000);
  EXPECT_EQ(t.count("> addMonster01()"), 1u);
  EXPECT_EQ(b.objects().size(), 4u);
  // The alive rule asks the alive count and nothing else.
  b.kill(101);
  std::vector<std::string> judged(t.lines().end() - 2, t.lines().end());
  EXPECT_EQ(judged,
            (std::vector<std::string>{"> checkWaveResult() = false", "getAliveCount() = 3"}));

  // Automatic indices run 101-163 wave by wave; the bosses 10 and 11 come once, in wave 9, with
  // the super armour after every row.
  b.autoPlay(30 * 60 * 1000);
  ASSERT_EQ(b.outcome(), sim::Outcome::Win);
  EXPECT_EQ(b.wave(), 9);
  for (int w = 1; w <= 9; ++w) {
    std::string roster = "addMonster0" + std::to_string(w);
    EXPECT_EQ(t.count("> " + roster + "()"), 1u) << roster;
    EXPECT_TRUE(
        t.trace().has("addEventCheck(1, " + std::to_string(w) + ", \"" + roster + "\", 0, 1000)"));
  }
  EXPECT_EQ(t.starting("addMonster(401805, 10, 2700, 250, 0)").size(), 1u);
  EXPECT_EQ(t.starting("addMonster(401806, 11, 2700, 250, 0)").size(), 1u);
  EXPECT_TRUE(t.trace().has("addMonster(401802, 160, 3500, 300, 0)"));
  EXPECT_TRUE(t.trace().has("addMonster(401803, 163, 2700, 250, 0)"));
  EXPECT_EQ(t.starting("addMonster(").size(), 65u);
  // The level's calls after the bosses (the buff's own calls left out).
  std::vector<std::string> after;
  for (std::size_t i = t.trace().find("addMonster(401806, 11, 2700, 250, 0)") + 1;
       i < t.lines().size() && after.size() < 3; ++i) {
    const std::string& l = t.lines()[i];
    if (startsWith(l, "addBuff2Obj(") || startsWith(l, "removeEventCheck(") ||
        startsWith(l, "addMonster("))
      after.push_back(l);
  }
  EXPECT_EQ(after, (std::vector<std::string>{"addBuff2Obj(10, 10100)", "addBuff2Obj(11, 10100)",
                                             "removeEventCheck(1, 9)"}));
}

// One monster every 20 calls of 500 ms from the first call on, under 10001 to 10100; the
// hundredth removes the check, whatever the wave.
TEST(Level16, TheCappedSpawnerPlacesExactlyAHundredAndStops) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10161"));
  EXPECT_TRUE(t.trace().has("addEventCheck(1, 1, \"_copyAddMonster1\", 0, 500)"));
  b.advance(500);
  ASSERT_NE(b.object(10001), nullptr);
  EXPECT_EQ(b.object(10001)->x, 320 + 343);
  EXPECT_EQ(b.object(10001)->y, 320);  // 240 + 85, held within the map's top
  b.movePlayer(3000, 300);             // held within the map: x 3200, y 320
  b.advance(10000);
  ASSERT_NE(b.object(10002), nullptr);
  EXPECT_EQ(b.object(10002)->x, 3200);
  EXPECT_EQ(b.object(10002)->y, 320);
  b.advance(2000 * 500.0);
  std::vector<std::string> spawns = t.starting("addMonster(401607, ");
  ASSERT_EQ(spawns.size(), 100u);
  EXPECT_TRUE(startsWith(spawns.back(), "addMonster(401607, 10100, "));
  EXPECT_EQ(t.count("> _copyAddMonster1()"), 1981u);
  EXPECT_EQ(t.count("removeEventCheck(1, 1)"), 1u);
  EXPECT_EQ(b.wave(), 1);
}

// Every evaluation of the wave result first brings one filler; an uncounted turret's death
// brings none.
TEST(Level4, EachCountedDeathBringsOneFillerBeforeTheWaveTest) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10041"));
  std::vector<std::string> config = t.starting("set");
  EXPECT_EQ(config, (std::vector<std::string>{"setTotalWave(1)", "setMapRange(1, 1100, 1, 320)",
                                              "setWaveRange(1, 1, 1, 1100)", "setCopyTime(60000)",
                                              "setWaveTime(7000)", "setPlayerPos(320, 240)"}));
  b.kill(1);  // a turret
  EXPECT_EQ(t.count("> checkWaveResult() = false"), 0u);
  for (int victim : {13, 14, 101}) {
    b.kill(victim);
    std::vector<std::string> road(t.lines().end() - 6, t.lines().end());
    EXPECT_EQ(road[0], "> checkWaveResult() = false") << victim;
    EXPECT_TRUE(startsWith(road[1], "getRandomInt(10, 1100) = ")) << road[1];
    EXPECT_TRUE(startsWith(road[2], "getRandomInt(10, 300) = ")) << road[2];
    EXPECT_TRUE(startsWith(road[3], "addMonster(400401, ")) << road[3];
    EXPECT_TRUE(startsWith(road[4], "getKillCount() = ")) << road[4];
    EXPECT_EQ(road[5], "getCurWave() = 1");
  }
  EXPECT_EQ(t.starting("addMonster(400401, 10").size(), 3u);  // 101, 102, 103
  EXPECT_NE(b.object(103), nullptr);
  // The turrets are ordered to attack on every update.
  b.advance(100);
  EXPECT_EQ(t.count("> _skillUse()"), 2u);
}

}  // namespace
}  // namespace arpg::test
