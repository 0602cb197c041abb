// The mechanisms a level file can add to its waves, on small fixture levels: periodic hazards on
// one shared tick counter, a health trigger registered before its object exists, an index given
// again by a timer. Each is compared call by call with the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/asset_root.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

// A session that reads the fixture levels and starts one of them.
struct FixtureLevel {
  explicit FixtureLevel(const std::string& path) {
    t.state().service<runtime::AssetRoot>().set(ARPG_TEST_FIXTURES);
    EXPECT_TRUE(t.battle().startLevel(path)) << path;
    EXPECT_EQ(t.state().log().lines(), std::vector<std::string>{});
  }
  // The trace from the first line equal to `from` on.
  std::vector<std::string> from(const std::string& line) {
    const auto& all = t.lines();
    auto it = std::find(all.begin(), all.end(), line);
    return std::vector<std::string>(it, all.end());
  }
  TestSession t;
};

// Two one-second hazards share one counter: each call adds 1 and tests the new value with its
// own divisor, so the first sees the odd values and the second the even ones.
TEST(LevelMechanisms, Time1AndTime2ShareOneTickCounter) {
  FixtureLevel f("copy/copy_11961");
  EXPECT_TRUE(f.t.trace().has("addEventCheck(1, 80, \"time1\", 0, 1000)"));
  f.t.battle().advance(20000);
  std::vector<std::string> expected;
  int next = 101;
  auto hazard = [&](int type) {
    expected.push_back("getPlayerPosX() = 320");
    expected.push_back("getPlayerPosY() = 240");
    expected.push_back("addMonster(" + std::to_string(type) + ", " + std::to_string(next++) +
                       ", 320, 240, 0)");
  };
  for (int second = 1; second <= 20; ++second) {
    expected.push_back("> time1()");
    if ((2 * second - 1) % 7 == 0)
      hazard(499602);
    expected.push_back("> time2()");
    if ((2 * second) % 10 == 0)
      hazard(499603);
  }
  EXPECT_EQ(f.from("> time1()"), expected);
  // 499602 at seconds 4, 11 and 18; 499603 at 5, 10, 15 and 20.
  EXPECT_EQ(f.t.battle().object(101)->type, 499602);
  EXPECT_EQ(f.t.battle().object(102)->type, 499603);
  EXPECT_EQ(f.t.battle().object(106)->type, 499602);
}

struct HealthTrigger : ::testing::Test {
  HealthTrigger() : f("copy/copy_11971") {}
  int calls() { return static_cast<int>(f.t.count("> _monster7()")); }
  FixtureLevel f;
};

// The check watches index 10 from the load on; the object comes one second into the wave.
TEST_F(HealthTrigger, FiresOnceAtHalfHealthForTheObjectSpawnedLater) {
  auto& b = f.t.battle();
  EXPECT_TRUE(f.t.trace().has("addEventCheck(2, 80, \"_monster7\", 10, 50)"));
  EXPECT_EQ(b.object(10), nullptr);
  b.advance(1000);
  ASSERT_NE(b.object(10), nullptr);
  b.damage(10, 98);  // 51 %
  EXPECT_EQ(calls(), 0);
  EXPECT_EQ(b.object(11), nullptr);
  b.damage(10, 2);  // 50 %
  EXPECT_EQ(calls(), 1);
  std::vector<std::string> road = f.from("> _monster7()");
  ASSERT_EQ(road.size(), 7u);
  EXPECT_EQ(road[1].rfind("getRandomInt(10, 1000) = ", 0), 0u) << road[1];
  EXPECT_EQ(road[2].rfind("getRandomInt(10, 200) = ", 0), 0u) << road[2];
  EXPECT_EQ(road[3].rfind("addMonster(499703, 11, ", 0), 0u) << road[3];
  EXPECT_EQ(road[4].rfind("getRandomInt(10, 1000) = ", 0), 0u) << road[4];
  EXPECT_EQ(road[6].rfind("addMonster(499704, 12, ", 0), 0u) << road[6];
  b.damage(10, 60);
  EXPECT_EQ(calls(), 1);
  // Won only when 10, 11 and 12 are all dead.
  b.kill(10);
  b.kill(11);
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  b.kill(12);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
}

// Killed outright from above half its health, the watched object still brings the two others
// before its death is evaluated, so the battle goes on until they are dead too.
TEST_F(HealthTrigger, AKillFromAboveHalfStillFiresItBeforeTheEvaluation) {
  auto& b = f.t.battle();
  b.advance(1000);
  b.kill(10);
  EXPECT_EQ(calls(), 1);
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  ASSERT_NE(b.object(11), nullptr);
  const auto& lines = f.t.lines();
  auto fired = std::find(lines.begin(), lines.end(), "> _monster7()");
  auto judged = std::find(lines.begin(), lines.end(), "> checkBtResult() = 0");
  EXPECT_LT(fired, judged);
}

// A timer that gives index 500 again while its first holder lives: the new object takes the
// index, the old one stays alive and counted under no index, and each death counts once.
TEST(LevelMechanisms, AnIndexGivenAgainNamesTheNewObjectAndBothStayCounted) {
  FixtureLevel f("copy/copy_11951");
  auto& b = f.t.battle();
  b.advance(4000);
  EXPECT_EQ(f.t.count("addMonster(499502, 500, 700, 100, 0)"), 2u);
  std::vector<std::size_t> holders;
  for (std::size_t slot = 0; slot < b.objects().size(); ++slot) {
    if (b.objects()[slot].type == 499502)
      holders.push_back(slot);
  }
  ASSERT_EQ(holders.size(), 2u);
  EXPECT_EQ(b.object(500), &b.objects()[holders[1]]);
  b.killAt(holders[0]);  // the first, which no index names any more
  EXPECT_EQ(b.kills(), 1);
  EXPECT_TRUE(b.isObjAlive(500));
  b.kill(500);
  EXPECT_EQ(b.kills(), 2);
  EXPECT_FALSE(b.isObjAlive(500));
  EXPECT_EQ(b.wave(), 1);  // three kills end it: the placed monster is still alive
  b.kill(1);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
}

// A spawn whose x stands on the map and whose y is the player's: one firing reads the player's
// position once, each coordinate when a spawn first needs it, so a spawn at the player's y alone
// reads no x, and a later one in the same firing keeps the y the first read.
TEST(LevelMechanisms, ASpawnAtThePlayersYReadsOnlyTheYAndKeepsTheFiringsPoint) {
  FixtureLevel f("copy/copy_11941");
  f.t.battle().advance(3000);
  std::vector<std::string> road = f.from("> time1()");
  ASSERT_GE(road.size(), 14u);
  EXPECT_EQ(road[0], "> time1()");
  EXPECT_EQ(road[1], "> time2()");
  EXPECT_EQ(road[2], "> time1()");
  EXPECT_EQ(road[3], "getPlayerPosX() = 320");
  EXPECT_EQ(road[4], "getPlayerPosY() = 240");
  ASSERT_TRUE(road[5].rfind("getRandomInt(1, 200) = ", 0) == 0) << road[5];
  ASSERT_TRUE(road[6].rfind("getRandomInt(1, 100) = ", 0) == 0) << road[6];
  int dx = std::stoi(road[5].substr(23));
  int dy = std::stoi(road[6].substr(23));
  EXPECT_EQ(road[7], "addMonster(499402, 101, " + std::to_string(320 + dx) + ", " +
                         std::to_string(240 + dy) + ", 0)");
  EXPECT_EQ(road[8], "addMonster(499403, 102, 3136, 240, 2000)");
  EXPECT_EQ(road[9], "> time2()");
  EXPECT_EQ(road[10], "> time1()");
  EXPECT_EQ(road[11], "> time2()");
  EXPECT_EQ(road[12], "getPlayerPosY() = 240");
  EXPECT_EQ(road[13], "addMonster(499403, 500, 3136, 200, 0)");
}

}  // namespace
}  // namespace arpg::test
