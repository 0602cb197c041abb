// The level file: each fault refuses the whole level with one line that names the file, the
// field and the reason; a sound file gives the record the form runs.
#include "script/copy/level_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/asset_root.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using script::copy::EditorLevel;
using script::copy::LevelFileRead;
using script::copy::Placed;
using script::copy::readLevelFile;

// A small sound level: one wave of two monsters and a boss, a load-time timer and a health
// trigger. Each case below replaces one piece of it.
std::string level(const std::string& wave1Spawns =
                      "{ type = 1, index = 1, x = 10, y = 20 }, "
                      "{ slot = 2, index = 9, x = 30, y = 40 }",
                  const std::string& ends = "ends = \"boss\", boss = 9",
                  const std::string& extra = "",
                  const std::string& win = "win = \"bosses\", winBosses = { 9 }") {
  return "{ form = \"editor\", background = \"BG_x\", monsters = { 1, 2, 3 }, "
         "monsterNum = { 2, 1, 0 }, mapRight = 1100, mapTop = 320, playerX = 5, playerY = 6, "
         "waves = { { start = 1, left = 1, right = 1100, " +
         ends + ", spawns = { " + wave1Spawns + " } } }, " + win + extra + " }";
}

TEST(LevelFile, ASoundFileGivesItsRecord) {
  LevelFileRead read = readLevelFile(
      level("{ type = 1, index = \"_num123\", randX = { 10, 20 }, y = 5 }, "
            "{ slot = 2, index = 9, x = 30, y = 40, armour = 1, n = 1, delay = 2000 }",
            "ends = \"boss\", boss = 9",
            ", checks = { { kind = \"timer\", id = 30, func = \"time1\", period = 1000, "
            "counter = \"time\", tiers = { { every = 8, spawns = { { slot = 3, index = "
            "\"_num123\", at = \"player\" } } } } } }"),
      "levels/x.txt");
  ASSERT_TRUE(read.level) << read.line;
  EXPECT_EQ(read.line, "");
  const auto& l = *read.level;
  EXPECT_EQ(l.monsterIds, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(l.waves.size(), 1u);
  EXPECT_EQ(l.waves[0].steps.size(), 2u);
  EXPECT_TRUE(l.definesNum123);
  ASSERT_EQ(l.checks.size(), 1u);
  EXPECT_EQ(l.checks[0].counter, "time");
  EXPECT_EQ(l.checks[0].tiers[0].first, 8);
  EXPECT_EQ(l.checks[0].tiers[0].deed.spawns[0].type, 3);
}

TEST(LevelFile, EachFaultRefusesTheLevelWithOneLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string line;
  };
  const std::string f = "levels/x.txt: ";
  const std::vector<Case> cases = {
      {"unknown key", level("{ type = 1, index = 1, x = 1, y = 1, colour = 3 }"),
       f + "level.waves[1].spawns[1].colour: is not a field of spawn"},
      {"missing field",
       "{ form = \"editor\", background = \"BG_x\", monsters = { 1 }, monsterNum = { 1, 0, 0 }, "
       "mapRight = 1100, playerX = 1, playerY = 1, waves = {}, win = \"lastWave\" }",
       f + "level.mapTop: is missing"},
      {"slot out of range", level("{ slot = 4, index = 9, x = 1, y = 1 }"),
       f + "level.waves[1].spawns[1].slot: 4 is out of range 1..3 (the slots of monsters)"},
      {"type not of the level", level("{ type = 7, index = 9, x = 1, y = 1 }"),
       f + "level.waves[1].spawns[1].type: 7 is not one of the level's monsters"},
      {"index below 1", level("{ type = 1, index = 0, x = 1, y = 1 }"),
       f + "level.waves[1].spawns[1].index: 0 is out of range: indices start at 1"},
      {"count out of range", level("{ type = 1, index = 9, x = 1, y = 1, show = -5 }"),
       f + "level.waves[1].spawns[1].show: -5 is out of range 0..3600000"},
      {"wave end names no spawned object",
       level("{ type = 1, index = 1, x = 1, y = 1 }", "ends = \"boss\", boss = 9", "",
             "win = \"lastWave\""),
       f + "level.waves[1].boss: object 9 is spawned nowhere in the level"},
      {"wave end of unknown kind",
       level("{ type = 1, index = 9, x = 1, y = 1 }", "ends = \"soon\""),
       f + "level.waves[1].ends: \"soon\" is no wave end (kills, boss, alive, never)"},
      {"win of unknown kind",
       level("{ type = 1, index = 9, x = 1, y = 1 }", "ends = \"alive\"", "", "win = \"luck\""),
       f + "level.win: \"luck\" is no win rule (lastWave, bosses, kills)"},
      {"win names no spawned object",
       level("{ type = 1, index = 9, x = 1, y = 1 }", "ends = \"alive\"", "",
             "win = \"bosses\", winBosses = { 9, 12 }"),
       f + "level.winBosses[2]: object 12 is spawned nowhere in the level"},
      {"check of unknown kind",
       level("{ type = 1, index = 9, x = 1, y = 1 }", "ends = \"boss\", boss = 9",
             ", checks = { { kind = \"state\", id = 3, func = \"f\" } }"),
       f + "level.checks[1].kind: \"state\" is no kind of check (timer, once, health)"},
      {"index source of unknown kind", level("{ type = 1, index = \"next\", x = 1, y = 1 }"),
       f + "level.waves[1].spawns[1].index: \"next\" is no source of indices (a number, "
           "\"_num123\", \"getMonsterIdx\")"},
      {"timer id twice",
       level("{ type = 1, index = 9, x = 1, y = 1, n = 3, delay = 100 }",
             "ends = \"boss\", boss = 9",
             ", checks = { { kind = \"once\", id = 3, func = \"f\", period = 5 } }"),
       f + "level.waves[1].spawns[1].n: timer check 3 is registered twice in the level"},
      {"wave count out of range",
       "{ form = \"editor\", background = \"BG_x\", monsters = { 1 }, monsterNum = { 1, 0, 0 }, "
       "mapRight = 1100, mapTop = 320, playerX = 1, playerY = 1, waves = {}, win = \"lastWave\" }",
       f + "level.waves: holds 0 waves; a level has 1 to 10"},
      {"monster counts", level().replace(level().find("{ 2, 1, 0 }"), 11, "{ 2, 1 }"),
       f + "level.monsterNum: holds 2 counts; a level gives 3"},
      {"random range upside down", level("{ type = 1, index = 9, randX = { 20, 10 }, y = 1 }"),
       f + "level.waves[1].spawns[1].randX: runs from 20 down to 10"},
      {"form of unknown kind", level().replace(level().find("editor"), 6, "poem"),
       f + "level.form: \"poem\" is not a level form (editor, roster, tutorial)"},
      {"not a record", "{ form = ", f + "not a record: missing value at line 1, column 10"},
  };
  for (const Case& c : cases) {
    LevelFileRead read = readLevelFile(c.text, "levels/x.txt");
    EXPECT_FALSE(read.level) << c.what;
    EXPECT_EQ(read.line, c.line) << c.what;
  }
}

// Through the host: the module of a refused or missing file does not load, says so in one line
// and defines nothing of the level.
TEST(LevelFile, ARefusedOrMissingFileRefusesTheLevelsLoad) {
  struct Case {
    const char* level;
    std::string line;
  } cases[] = {
      {"copy/copy_10011",
       "error loading module copy/copy_10011: levels/1.txt: level.waves[1].ends: \"later\" is no "
       "wave end (kills, boss, alive, never)"},
      {"copy/copy_10031",
       "error loading module copy/copy_10031: levels/3.txt: cannot be read: no such file"},
  };
  for (const Case& c : cases) {
    TestSession t;
    t.state().service<runtime::AssetRoot>().set(ARPG_TEST_FIXTURES);
    EXPECT_FALSE(t.battle().startLevel(c.level)) << c.level;
    EXPECT_EQ(t.state().log().lines(), std::vector<std::string>{c.line});
    EXPECT_FALSE(t.state().hasFunction("loadConfig")) << c.level;
    EXPECT_FALSE(t.state().isLoaded(c.level));
  }
}

// Every level file under the assets, read as the host reads it.
template <class F>
void forEachLevelFile(F f) {
  runtime::AssetRoot root;
  root.set(ARPG_TEST_ASSETS);
  for (const script::copy::LevelSlot& slot : script::copy::levelSlots(root)) {
    if (slot.templateLevel != 0)
      continue;
    LevelFileRead read = script::copy::loadLevelFile(root, slot.file);
    ASSERT_TRUE(read.level) << read.line;
    f(slot.name, *read.level);
  }
}

// Where a wave's list puts a monster at a point of the map, placed or delayed; nothing for one
// placed from the player, an object or a random draw.
std::optional<Placed> fixedPoint(const script::copy::WaveStep& step) {
  const Placed& p = std::holds_alternative<Placed>(step)
                        ? std::get<Placed>(step)
                        : std::get<script::copy::Delayed>(step).monster;
  if (p.at != Placed::At::Map || p.randomX || p.randomY)
    return std::nullopt;
  return p;
}

std::string named(const Placed& p) {
  return p.indexFrom == Placed::IndexFrom::Fixed ? std::to_string(p.index) : "a counter's index";
}

// Monsters of one wave stand apart, so that a group covers the ground it is given and a
// reinforcement does not land on a monster that still stands; only the points where a level
// means to stack its monsters are shared.
TEST(LevelFiles, NoTwoMonstersOfAWaveStandWithinAFewUnitsButWhereTheLevelStacksThem) {
  constexpr double kApart = 5;
  struct Stack {
    const char* level;
    int wave;
    double x;
    std::optional<double> y;  // none: a lane at that x, over the whole height
    const char* why;
  };
  const Stack stacks[] = {
      {"3", 2, 1582, 245, "the counter's extra 400302 at the point of object 12"},
      {"11", 2, 1513, 270, "401104 at the point of object 14"},
      {"18", 9, 2700, 250, "the two bosses on the point of a row of wave 8"},
      {"31", 2, 2000, 300, "the three bosses on one point"},
      {"37", 3, 2500, 200, "the two bosses on the top of the lane"},
      {"39", 1, 1200, {}, "a lane of each of two types, the second coming later"},
      {"39", 2, 2400, {}, "a lane of each of two types, the second coming later"},
      {"39", 3, 2400, {}, "a lane of each of two types, the second coming later"},
      {"39", 4, 3400, {}, "a lane of each of two types, the second coming later"},
      {"58", 3, 773.5, 160, "three on one point"},
      {"77", 3, 1508.5, 160, "two on one point"},
  };
  auto stacked = [&](const std::string& level, int wave, const Placed& a, const Placed& b) {
    for (const Stack& s : stacks) {
      if (level == s.level && wave == s.wave && a.x == s.x && b.x == s.x &&
          (!s.y || (a.y == *s.y && b.y == *s.y)))
        return true;
    }
    return false;
  };
  std::size_t pairs = 0;
  forEachLevelFile([&](const std::string& level, const EditorLevel& l) {
    for (std::size_t w = 0; w < l.waves.size(); ++w) {
      std::vector<Placed> points;
      for (const auto& step : l.waves[w].steps) {
        if (std::optional<Placed> p = fixedPoint(step))
          points.push_back(*p);
      }
      for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
          const Placed& a = points[i];
          const Placed& b = points[j];
          ++pairs;
          if (std::hypot(a.x - b.x, a.y - b.y) > kApart)
            continue;
          EXPECT_TRUE(stacked(level, int(w) + 1, a, b))
              << "level " << level << " wave " << w + 1 << ": " << named(a) << " at (" << a.x
              << ", " << a.y << ") and " << named(b) << " at (" << b.x << ", " << b.y << ")";
        }
      }
    }
  });
  EXPECT_GT(pairs, 0u);
}

// An editor-made level numbers its placed monsters in the order of its lists, through the waves;
// level 6 places its two bosses (6 and 12) before the rest of wave 2, and level 30 gives its two
// placed circles the indices 100 and 101, the second of them also its first hazard's.
TEST(LevelFiles, PlacedMonstersAreNumberedInListOrderThroughTheWaves) {
  std::size_t levels = 0;
  forEachLevelFile([&](const std::string& level, const EditorLevel& l) {
    if (l.form != EditorLevel::Form::Editor)
      return;
    ++levels;
    int last = 0;
    for (std::size_t w = 0; w < l.waves.size(); ++w) {
      for (const auto& step : l.waves[w].steps) {
        const Placed* p = std::get_if<Placed>(&step);
        if (!p || p->indexFrom != Placed::IndexFrom::Fixed)
          continue;
        bool ownOrder = (level == "6" && (p->index == 6 || p->index == 12)) ||
                        (level == "30" && (p->index == 100 || p->index == 101));
        if (ownOrder)
          continue;
        EXPECT_GT(p->index, last) << "level " << level << " wave " << w + 1;
        last = p->index;
      }
    }
  });
  EXPECT_GT(levels, 0u);
}

}  // namespace
}  // namespace arpg::test
