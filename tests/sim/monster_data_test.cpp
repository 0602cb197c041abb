// The stand-in's rule for which behaviour a monster type runs, and the levels whose roads
// exercise every behaviour the rule hands out.
#include "sim/monster_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "script/modules.hpp"
#include "sim/level_runs.hpp"
#include "sim/session.hpp"

namespace arpg::sim {
namespace {

TEST(MonsterData, EveryTypeOfALevelRunsTheBehaviourOfItsKind) {
  struct Case {
    int type;
    int aiId;
    const char* why;
  } cases[] = {
      {100305, 101702, "tutorial 3's trap obeys the level's orders"},
      {400404, 101702, "level 4's turret obeys the level's orders"},
      {100101, 100101, "tutorial 1's goblin stands"},
      {100202, 1002001, "tutorial 2's golden goblin taunts"},
      {100104, 0, "a hazard"},
      {400203, 0, "an uncounted prop"},
      {408005, 0, "a hazard of level 80"},
      {100304, 6001, "tutorial 3's boss, the first of the bosses' turns"},
      {400202, 6003, "level 2's boss, the third"},
      {401805, 60051, "one of level 18's two bosses"},
      {401806, 60052, "the other of level 18's two bosses"},
      {408104, 6002, "a template level's boss, slot 4: 81 mod 16 is 1"},
      {410104, 60053, "the boss of levels 100 and 101, which share their types: 101 mod 16 is 5"},
      {420004, 60056, "level 200's boss: 200 mod 16 is 8"},
      {400201, 20011, "400201 mod 6 is 1"},
      {400302, 2001, "400302 mod 6 is 0"},
      {400802, 20012, "400802 mod 6 is 2"},
      {400101, 20013, "400101 mod 6 is 3"},
      {100102, 20032, "100102 mod 6 is 4"},
      {408101, 20033, "408101 mod 6 is 5"},
      {408105, 20013, "a template level's ambush monster, slot 5"},
      {420005, 20033, "the last type of level 200"},
      {400001, 0, "no level 0"},
      {420101, 0, "no level 201"},
      {100401, 0, "no tutorial 4"},
      {10001, 0, "a city figure"},
      {990101, 0, "a type of no level"},
      {0, 0, "no type"},
      {-400201, 0, "no type"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(monsterType(c.type).aiId, c.aiId) << c.type << ": " << c.why;
}

// The first level of play order in which each behaviour runs: its road calls the behaviour's
// init, so the level exercises its decisions. The hero's auto-play runs for the player when the
// stand-in is asked to drive the hero by it.
TEST(MonsterData, EachBehaviourRunsInALevel) {
  struct Case {
    int aiId;
    const char* level;
    const char* path;
    bool heroAi = false;
  } cases[] = {
      {100101, "t1", "copy/copy_1001"},
      {1002001, "t2", "copy/copy_1002"},
      {101702, "t3", "copy/copy_1003"},
      {2001, "t3", "copy/copy_1003"},
      {20011, "t2", "copy/copy_1002"},
      {20012, "5", "copy/copy_10051"},
      {20013, "t2", "copy/copy_1002"},
      {20032, "t1", "copy/copy_1001"},
      {20033, "t1", "copy/copy_1001"},
      {11, "2", "copy/copy_10021", true},
      // the bosses' behaviours, in the levels where each first takes its turn
      {6001, "t3", "copy/copy_1003"},
      {6002, "1", "copy/copy_10011"},
      {6003, "2", "copy/copy_10021"},
      {60051, "3", "copy/copy_10031"},
      {60052, "5", "copy/copy_10051"},
      {60053, "6", "copy/copy_10061"},
      {60054, "6", "copy/copy_10061"},
      {60055, "7", "copy/copy_10071"},
      {60056, "9", "copy/copy_10091"},
      {60057, "10", "copy/copy_10101"},
      {60058, "11", "copy/copy_10111"},
      {60059, "12", "copy/copy_10121"},
      {60060, "12", "copy/copy_10121"},
      {60061, "13", "copy/copy_10131"},
      {60062, "14", "copy/copy_10141"},
      {60063, "14", "copy/copy_10141"},
  };
  for (const Case& c : cases) {
    SessionOptions options;
    options.trace = true;
    options.assetRoot = ARPG_TEST_ASSETS;
    Session session(script::allModules(), std::move(options));
    session.ai().driveHero(c.heroAi);
    LevelRun run = playToResult(session, c.path, 1, 30 * 60 * 1000);
    EXPECT_TRUE(endedAsExpected(run)) << c.level;
    const auto& lines = session.trace().lines();
    std::string init = "> doInit_" + std::to_string(c.aiId) + "()";
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), init) != lines.end())
        << "behaviour " << c.aiId << " in level " << c.level;
  }
}

}  // namespace
}  // namespace arpg::sim
