// The stand-in's rule for which behaviour a monster type runs, and the levels whose roads
// exercise every behaviour the rule hands out.
#include "sim/monster_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/linked_asset_root.hpp"

#include "script/modules.hpp"
#include "sim/level_runs.hpp"
#include "sim/session.hpp"

namespace arpg::sim {
namespace {

// A type number carries its level and its slot: 408104 is slot 4 of level 81. A counted monster
// with no role of its own takes its behaviour from the type mod 6, and a template level's boss
// takes it from the level mod 16, so 408104 gets 6002 because 81 mod 16 is 1. A boss is decided
// ahead of the remainder: 400202 mod 6 is 2, which would give 20012, but it must answer 6003.
// Numbers that belong to no level must answer 0.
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
  // One session serves the whole table, since the lookups need only its script state and asset
  // root; no level is played.
  Session session(script::allModules(), SessionOptions{1, false, ARPG_TEST_ASSETS});
  for (const Case& c : cases)
    EXPECT_EQ(monsterType(session.state(), c.type).aiId, c.aiId) << c.type << ": " << c.why;
}

// The table's rows say what a type is: counted or not, its health and its behaviour; a type it
// does not list is an ordinary counted monster of 200 health.
TEST(MonsterData, ARowGivesItsTypesKillsHealthAndBehaviour) {
  // The rows are parsed straight from text, so the expected values depend on these four rows and
  // not on the table in the test assets.
  MonsterRows rows = readMonsterRows(
      "{ { type = 400705, counted = 0, hp = 100 }, { type = 400202, hp = 1200, boss = 6003 }, "
      "{ type = 420105, counted = 0, hp = 50 }, { type = 420101, ai = 2001 } }",
      kMonsterFile);
  // Stops here if a row was refused, because its type would then answer with the defaults and the
  // failures below would point at the wrong cause.
  ASSERT_EQ(rows.lines, std::vector<std::string>{});
  // The last two types have no row, so both are counted with 200 health; 400201 still gets 20011
  // from its number (400201 mod 6 is 1), while 420102 gets 0 because its number names no level.
  // 420101 has 2001 purely from its row. An uncounted type runs nothing: 400705 mod 6 is also 1,
  // yet it answers 0.
  struct Case {
    int type;
    bool counted;
    double hp;
    int aiId;
  } cases[] = {
      {400705, false, 100, 0},   {400202, true, 1200, 6003}, {420105, false, 50, 0},
      {420101, true, 200, 2001}, {400201, true, 200, 20011}, {420102, true, 200, 0},
  };
  for (const Case& c : cases) {
    MonsterType t = monsterType(rows, c.type);
    EXPECT_EQ(t.counted, c.counted) << c.type;
    EXPECT_EQ(t.hp, c.hp) << c.type;
    EXPECT_EQ(t.aiId, c.aiId) << c.type;
  }
}

// The faulty row comes first and a good one follows, so a reader that gave up at the first fault
// would lose the type 400203 and fail.
TEST(MonsterData, ARowWithAFaultIsRefusedAloneWithOneLine) {
  struct Case {
    const char* what;
    const char* row;
    std::string line;
  };
  // Rows are numbered from 1 in the messages, so the first row is monster[1].
  const std::string f = "monsters/monsters.records: monster[1]";
  const Case cases[] = {
      {"own and boss behaviour", "{ type = 400202, ai = 2001, boss = 6003 }",
       f + ".boss: a type runs its own behaviour or a boss's, not both"},
      {"an uncounted boss", "{ type = 400202, counted = 0, boss = 6003 }",
       f + ".boss: belongs to a counted type: a boss counts as a kill"},
      {"no health", "{ type = 400202, hp = 0 }", f + ".hp: 0 is out of range 1..1000000000"},
      {"a flag that is no flag", "{ type = 400202, counted = 2 }",
       f + ".counted: 2 is out of range 0..1"},
      {"an unknown field", "{ type = 400202, armour = 1 }",
       f + ".armour: is not a field of monster"},
  };
  for (const Case& c : cases) {
    MonsterRows rows = readMonsterRows(
        std::string("{ ") + c.row + ", { type = 400203, counted = 0 } }", kMonsterFile);
    // Comparing the whole list also fails on a second message for the same row.
    EXPECT_EQ(rows.lines, std::vector<std::string>{c.line}) << c.what;
    // A refused row leaves the table itself usable. This has to be an ASSERT because the next line
    // dereferences rows.
    ASSERT_TRUE(rows.ok()) << c.what;
    // The size is what proves that the faulty row was dropped: most of the faulty rows set no hp,
    // so the 200 checked below would come out the same had they been kept.
    EXPECT_EQ(rows.rows->size(), 1u) << c.what;
    EXPECT_EQ(monsterType(rows, 400202).hp, 200) << c.what;
    EXPECT_FALSE(monsterType(rows, 400203).counted) << c.what;
  }
}

// A level author who adds a hazard type adds its row: the battle does not count it, and the
// level's kill threshold passes over it. Told once a state, a refused row changes nothing else.
TEST(MonsterData, AHazardAddedAsARowIsNoKill) {
  test::LinkedAssetRoot assets;
  assets.write("levels/201.txt",
               "{ form = \"editor\", background = \"BG_x\", monsters = { 420101, 420105 }, "
               "monsterNum = { 1, 0, 0 }, mapRight = 1100, mapTop = 320, playerX = 100, "
               "playerY = 200, waves = { { start = 1, left = 1, right = 1100, ends = \"kills\", "
               "kills = 1, spawns = { { type = 420105, index = 2, x = 200, y = 200 }, "
               "{ type = 420101, index = 1, x = 300, y = 200 } } } }, "
               "win = \"kills\", winKills = 1 }");
  // The third row is faulty on purpose, being both uncounted and a boss; the two rows before it
  // must still take effect.
  assets.write(std::string(kMonsterFile),
               "{ { type = 420105, counted = 0, hp = 50 }, { type = 420101, ai = 2001 }, "
               "{ type = 420106, counted = 0, boss = 6001 } }");
  // The second option turns the trace on, which the search for doInit_2001 below relies on.
  Session session(script::allModules(), SessionOptions{1, true, assets.root()});
  // Cleared before the play, so the refusal counted at the end has to be logged while the level
  // runs.
  session.state().log().clear();
  // The load path comes from the level number: 10000 + 201 * 10 + 1 is 12011.
  LevelRun run = playToResult(session, "copy/copy_12011", 1, 60 * 1000);
  EXPECT_TRUE(run.loaded);
  EXPECT_EQ(run.outcome, Outcome::Win);
  // Two monsters spawn, but just the one of type 420101 may count towards winKills = 1.
  EXPECT_EQ(run.kills, 1);
  // Battle objects are looked up by the index of their spawn, and the hazard was given index 2.
  const BattleObject* hazard = session.battle().object(2);
  ASSERT_NE(hazard, nullptr);
  EXPECT_FALSE(hazard->counted);
  EXPECT_EQ(hazard->maxHp, 50);
  const auto& lines = session.trace().lines();
  // Shows that the ai field reaches the running battle: 420101 belongs to no built-in level, so
  // without its row it would run no behaviour.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "> doInit_2001()"), lines.end());
  std::vector<std::string> told;
  for (const std::string& line : session.state().log().lines()) {
    // Other log lines are left out, so the comparison judges the monster table's messages alone,
    // including that the refusal is told once.
    if (line.starts_with("monsters/"))
      told.push_back(line);
  }
  EXPECT_EQ(told, std::vector<std::string>{"monsters/monsters.records: monster[3].boss: belongs "
                                           "to a counted type: a boss counts as a kill"});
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
  // A fresh session for each case keeps the trace to one level; in a shared one, an init traced by
  // an earlier level could satisfy a later case.
  for (const Case& c : cases) {
    SessionOptions options;
    options.trace = true;
    options.assetRoot = ARPG_TEST_ASSETS;
    Session session(script::allModules(), std::move(options));
    // Set before the play starts, so that the hero's behaviour is initialised within the traced
    // run.
    session.ai().driveHero(c.heroAi);
    LevelRun run = playToResult(session, c.path, 1, 30 * 60 * 1000);
    EXPECT_TRUE(endedAsExpected(run)) << c.level;
    const auto& lines = session.trace().lines();
    // The closing brackets and the whole-line match keep ids apart: the line for 2001 is not
    // satisfied by doInit_20011().
    std::string init = "> doInit_" + std::to_string(c.aiId) + "()";
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), init) != lines.end())
        << "behaviour " << c.aiId << " in level " << c.level;
  }
}

}  // namespace
}  // namespace arpg::sim
