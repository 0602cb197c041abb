/*
 * Plays the levels built from the template rows and reads the trace of host calls to check which
 * monsters each wave places, which indices the level's counter hands out, when the timed spawns
 * fire and what wins. The helpers turn trace lines into spawns and clear waves by killing, without
 * letting time pass, so timers stay out of the wave tests. Timer tests advance the clock instead
 * and look at the lines after a callback's "> name()" line. The last group feeds faulty rows to
 * the reader, first directly and then through level loads under chosen asset roots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host/host_classes.hpp"
#include "script/copy/template_rows.hpp"
#include "support/constant_map_host.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

// One spawn as the trace shows it.
struct Spawn {
  int type = 0;
  int index = 0;
  double x = 0;
  double y = 0;
};

std::optional<Spawn> spawnOf(const std::string& line) {
  Spawn s;
  // A line counts as a spawn once all four fields are read; others, such as "getPlayerPosX() =
  // 500", give `nullopt`, so callers can pass any trace line.
  if (std::sscanf(line.c_str(), "addMonster(%d, %d, %lf, %lf, 0)", &s.type, &s.index, &s.x, &s.y) !=
      4)
    return std::nullopt;
  return s;
}

// Spawns of each wave's `newWaveEnemy`, in order; only valid while no time passes, so that no
// timer spawns among them.
std::vector<std::vector<Spawn>> waveSpawns(TestSession& t) {
  // Each "> newWaveEnemy()" line opens a new list and later spawns join the newest one, so element
  // 0 is wave 1. Spawns before the first such line are dropped.
  std::vector<std::vector<Spawn>> waves;
  for (const std::string& line : t.lines()) {
    if (line == "> newWaveEnemy()")
      waves.emplace_back();
    else if (std::optional<Spawn> s = spawnOf(line); s && !waves.empty())
      waves.back().push_back(*s);
  }
  return waves;
}

std::vector<int> counterIndices(const std::vector<Spawn>& spawns) {
  std::vector<int> out;
  for (const Spawn& s : spawns) {
    // The counter starts at 101, so this leaves out the fixed indices of the waves, bosses and
    // escorts.
    if (s.index > 100)
      out.push_back(s.index);
  }
  return out;
}

std::vector<int> run(int first, int last) {
  // Both ends are included: `run(143, 145)` gives 143, 144, 145.
  std::vector<int> out;
  for (int i = first; i <= last; ++i)
    out.push_back(i);
  return out;
}

// The place of each line that is `marker`.
std::vector<std::size_t> each(TestSession& t, const std::string& marker) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < t.lines().size(); ++i) {
    if (t.lines()[i] == marker)
      out.push_back(i);
  }
  return out;
}

// Kills every counted monster of the current wave, with no time passing.
void clearWave(sim::BattleHost& b) {
  // The size is taken before the first kill because the kill that ends a wave places the next
  // wave's monsters at once. With a live bound the loop would run on into them and skip past the
  // wave being tested.
  std::size_t n = b.objects().size();
  for (std::size_t i = 0; i < n; ++i) {
    const sim::BattleObject& o = b.objects()[i];
    if (o.alive && o.counted && !o.npc)
      b.killAt(i);
  }
}

void reachWave(sim::BattleHost& b, int wave) {
  // Stops on arrival, leaving the wanted wave untouched, and also when the battle is decided
  // early. The assertion after it ends only this helper; the calling test records the failure and
  // goes on.
  while (b.wave() < wave && b.outcome() == sim::Outcome::Running)
    clearWave(b);
  ASSERT_EQ(b.wave(), wave);
}

std::string path(int level) {
  char buf[32];
  // The level is padded to three digits between two ones: 81 gives "copy/copy_10811" and 148 gives
  // "copy/copy_11481".
  std::snprintf(buf, sizeof buf, "copy/copy_1%03d1", level);
  return buf;
}

double btResult(TestSession& t) {
  // Asks the level's own script function, apart from the outcome the host keeps, so that tests can
  // compare the two.
  return t.state().call("checkBtResult", {}).first().number();
}

// Per variant one level, played wave by wave with no ambush firing: the counter indices of
// every wave, as the host sees them.
TEST(TemplateLevel, EachVariantDrawsItsCounterIndicesInSpawnOrder) {
  // `counts` covers all spawns of a wave, `indices` only those from the counter. In the base
  // variant waves 2 and 5 place twelve monsters each without drawing, and wave 7 draws three of
  // its eight. Level 84 adds eleven scattered monsters to wave 1, 23 instead of 12, and so every
  // later draw moves up by eleven: wave 3 starts at 124 instead of 113.
  struct Case {
    int level;
    const char* variant;
    std::vector<std::vector<int>> indices;  // waves 1 to the last
    std::vector<std::size_t> counts;        // spawns per wave
  } cases[] = {
      {81,
       "base",
       {run(101, 112), {}, run(113, 118), run(119, 130), {}, run(131, 142), run(143, 145)},
       {12, 12, 12, 12, 12, 12, 8}},
      {84,
       "scatter",
       {run(101, 123), {}, run(124, 129), run(130, 141), {}, run(142, 153), run(154, 156)},
       {23, 12, 12, 12, 12, 12, 8}},
      {88,
       "scatter + single_boss",
       {run(101, 123), {}, run(124, 129), run(130, 141), {}, run(142, 153), run(154, 156)},
       {23, 12, 12, 12, 12, 12, 7}},
      {100,
       "six_waves",
       {run(101, 112), {}, run(113, 118), run(119, 130), {}, run(131, 136)},
       {12, 12, 12, 12, 12, 12}},
      {101,
       "fixed_extra without ambush",
       {run(101, 113), {}, run(114, 119), run(120, 132), {}, run(133, 145), run(146, 148)},
       {13, 12, 12, 13, 12, 13, 8}},
      {108,
       "fixed_extra, the wave-6 extra first",
       {run(101, 113), {}, run(114, 119), run(120, 132), {}, run(133, 145), run(146, 148)},
       {13, 12, 12, 13, 12, 13, 8}},
      {106,
       "guarded_ambush",
       {run(101, 112), {}, run(113, 118), run(119, 130), {}, run(131, 142), run(143, 145)},
       {12, 12, 12, 12, 12, 12, 8}},
      {148,
       "scatter of 15",
       {run(101, 127), {}, run(128, 133), run(134, 145), {}, run(146, 157), run(158, 160)},
       {27, 12, 12, 12, 12, 12, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.variant);
    TestSession t;
    sim::BattleHost& b = t.battle();
    ASSERT_TRUE(b.startLevel(path(c.level)));
    int last = static_cast<int>(c.indices.size());
    // The last wave is reached but not cleared; its spawns are already in the trace on arrival.
    reachWave(b, last);
    std::vector<std::vector<Spawn>> waves = waveSpawns(t);
    ASSERT_EQ(waves.size(), c.indices.size());
    for (std::size_t w = 0; w < waves.size(); ++w) {
      EXPECT_EQ(counterIndices(waves[w]), c.indices[w]) << "wave " << w + 1;
      EXPECT_EQ(waves[w].size(), c.counts[w]) << "wave " << w + 1;
    }
  }
}

// Where the extras stand, among the wave's own spawns (W is 1138 in the stand-in).
TEST(TemplateLevel, FixedExtrasStandAtTheirPointsBeforeOrAfterTheWave) {
  // `wave` counts from 1 but `at` from 0. Place 12 puts the extra after the wave's twelve own
  // spawns, place 0 before them. The index shows the same order: in wave 6 the counter's range is
  // 133 to 145, and level 101's extra gets 145 while level 108's gets 133.
  struct Case {
    int level;
    std::size_t wave;
    std::size_t at;  // place in the wave's spawns
    Spawn extra;
  } cases[] = {
      {101, 1, 12, {410105, 113, 738, 50}},  {101, 4, 12, {410105, 132, 1876, 50}},
      {101, 6, 12, {410105, 145, 2700, 50}}, {108, 6, 0, {410805, 133, 3000, 100}},
      {108, 1, 12, {410805, 113, 938, 50}},  {121, 4, 12, {412105, 132, 1600, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " wave " + std::to_string(c.wave));
    TestSession t;
    ASSERT_TRUE(t.battle().startLevel(path(c.level)));
    // Playing to wave 7 puts all the waves a case may ask for into the trace.
    reachWave(t.battle(), 7);
    Spawn s = waveSpawns(t)[c.wave - 1].at(c.at);
    EXPECT_EQ(s.type, c.extra.type);
    EXPECT_EQ(s.index, c.extra.index);
    EXPECT_EQ(s.x, c.extra.x);
    EXPECT_EQ(s.y, c.extra.y);
  }
}

// The three forms of the ambush point; the random one draws x before y and the counter first.
TEST(TemplateLevel, TheAmbushStandsAtItsRowsPoint) {
  struct Case {
    int level;
    double periodMs;
    std::vector<std::string> calls;  // after "> _addMonster1()", up to the spawn
    double dx;                       // for the random form: the x draw's bounds
  };
  // The number of calls tells the forms apart below: two for a point taken from the player, three
  // for the random one. `dx` is the offset from the player's x expected in the two-call form, 0
  // for level 81 and 50 for level 103; the random case does not read it.
  Case cases[] = {
      {81, 15000, {"getPlayerPosX() = 500", "getPlayerPosY() = 120"}, 0},
      {103, 10000, {"getPlayerPosX() = 500", "getPlayerPosY() = 120"}, 50},
      {84, 20000, {"getPlayerPosX() = 500", "getRandomInt(100, 500)", "getRandomInt(10, 200)"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TestSession t;
    sim::BattleHost& b = t.battle();
    ASSERT_TRUE(b.startLevel(path(c.level)));
    // Moved before the clock runs, so that the callback reads 500 and 120 when it fires.
    b.movePlayer(500, 120);
    b.advance(c.periodMs);
    std::size_t at = t.trace().find("> _addMonster1()");
    ASSERT_NE(at, std::string::npos);
    const std::vector<std::string>& lines = t.lines();
    // Only the start of each line is compared, because a random draw's line ends in its result.
    for (std::size_t i = 0; i < c.calls.size(); ++i)
      EXPECT_EQ(lines[at + 1 + i].rfind(c.calls[i], 0), 0u) << lines[at + 1 + i];
    std::optional<Spawn> s = spawnOf(lines[at + 1 + c.calls.size()]);
    ASSERT_TRUE(s);
    // Wave 1's counter monsters came first; the ambush takes the next index.
    int first = c.level == 84 ? 124 : 113;
    EXPECT_EQ(s->index, first);
    // For level 81 this is 4081 * 100 + 5 = 408105.
    EXPECT_EQ(s->type, (4000 + c.level) * 100 + 5);
    if (c.calls.size() == 2) {
      EXPECT_EQ(s->x, 500 + c.dx);
      EXPECT_EQ(s->y, 120);
    } else {
      // The drawn values are read back from the trace. The x draw is added to the player's x, the
      // y draw is used as it is: draws of 250 and 40 would place the ambush at 750, 40.
      double rx = 0, ry = 0;
      std::sscanf(lines[at + 2].c_str(), "getRandomInt(100, 500) = %lf", &rx);
      std::sscanf(lines[at + 3].c_str(), "getRandomInt(10, 200) = %lf", &ry);
      EXPECT_EQ(s->x, 500 + rx);
      EXPECT_EQ(s->y, ry);
    }
  }
}

TEST(TemplateLevel, TheAmbushIsRegisteredBeforeLoadConfigAndLevelsWithoutItRegisterNone) {
  struct Case {
    int level;
    const char* check;  // the first line after the load, or none
  } cases[] = {
      {81, "addEventCheck(1, 1, \"_addMonster1\", 0, 15000)"},
      {82, "addEventCheck(1, 1, \"_addMonster1\", 0, 60000)"},
      {106, "addEventCheck(1, 80, \"time1\", 0, 15000)"},
      {101, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TestSession t;
    ASSERT_TRUE(t.battle().startLevel(path(c.level)));
    std::size_t load = t.trace().find("> load(\"" + path(c.level) + "\") = true");
    ASSERT_NE(load, std::string::npos);
    // The line straight after the load shows the order: a registration if the level has an ambush,
    // otherwise `loadConfig` at once.
    const std::string& next = t.lines()[load + 1];
    if (c.check)
      EXPECT_EQ(next, c.check);
    else
      EXPECT_EQ(next, "> loadConfig()");
    // Level 106 names its callback `time1` and level 101 defines neither, so the two names also
    // show which form of ambush a level has.
    EXPECT_EQ(t.state().hasFunction("_addMonster1"), c.level != 101 && c.level != 106);
    EXPECT_EQ(t.state().hasFunction("time1"), c.level == 106);
  }
}

// Spawns only while at most ten counted monsters live; a firing that spawns nothing draws no
// index, so the counter has no gap.
TEST(TemplateLevel, TheGuardedAmbushSpawnsOnlyWhileFewLive) {
  TestSession t;
  sim::BattleHost& b = t.battle();
  ASSERT_TRUE(b.startLevel(path(106)));
  // The first firing finds all twelve monsters of wave 1. Killing 101 and 102 leaves ten, the
  // highest number that still lets the second firing spawn.
  b.advance(15000);
  b.kill(101);
  b.kill(102);
  b.advance(15000);
  std::vector<std::size_t> firings = each(t, "> time1()");
  ASSERT_EQ(firings.size(), 2u);
  const std::vector<std::string>& l = t.lines();
  EXPECT_EQ(l[firings[0] + 1], "getAliveCount() = 12");
  // Another callback's line follows the count directly, so the refused firing made no further host
  // call.
  EXPECT_EQ(l[firings[0] + 2].rfind("> ", 0), 0u) << "nothing drawn or spawned";
  std::size_t at = firings[1];
  EXPECT_EQ(l[at + 1], "getAliveCount() = 10");
  EXPECT_EQ(l[at + 2].rfind("getPlayerPosX() = ", 0), 0u);
  EXPECT_EQ(l[at + 3].rfind("getRandomInt(200, 500) = ", 0), 0u);
  EXPECT_EQ(l[at + 4].rfind("getRandomInt(1, 200) = ", 0), 0u);
  std::optional<Spawn> s = spawnOf(l[at + 5]);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->type, 410605);
  // Wave 1 ended at 112, so 113 proves that the refused firing took no index.
  EXPECT_EQ(s->index, 113);
}

// The refill of wave 7: registered as the wave's last call, then the pair 35 and 36 with their
// armour at a firing with ten alive, nothing with eleven.
TEST(TemplateLevel, TheRefillAddsItsPairOnlyWhileTenOrFewerLive) {
  TestSession t;
  sim::BattleHost& b = t.battle();
  ASSERT_TRUE(b.startLevel(path(101)));
  reachWave(b, 7);
  std::vector<std::size_t> registered = each(t, "addEventCheck(1, 2, \"_addMonster2\", 0, 20000)");
  ASSERT_EQ(registered.size(), 1u);
  // Index 148 is the last one wave 7 draws, so the registration comes after all of the wave's
  // spawns.
  EXPECT_EQ(t.lines()[registered[0] - 1], "addMonster(410101, 148, 3100, 50, 0)");
  // Eight of wave 7 and three more: eleven.
  for (int idx : {201, 202, 203})
    b.addMonster(410101, idx, 3000, 100, 0);
  // Two periods pass with one kill between them: eleven live at the first firing, ten at the
  // second. Level 101 has no ambush that could add to the count meanwhile.
  b.advance(20000);
  b.kill(201);
  b.advance(20000);
  std::vector<std::size_t> firings = each(t, "> _addMonster2()");
  ASSERT_EQ(firings.size(), 2u);
  const std::vector<std::string>& l = t.lines();
  EXPECT_EQ(l[firings[0] + 1], "getAliveCount() = 11");
  EXPECT_EQ(l[firings[0] + 2].rfind("> ", 0), 0u) << "nothing spawned";
  std::size_t at = firings[1];
  EXPECT_EQ(l[at + 1], "getAliveCount() = 10");
  EXPECT_EQ(l[at + 2], "addMonster(410103, 35, 3100, 100, 0)");
  EXPECT_EQ(l[at + 3], "addMonster(410103, 36, 3100, 200, 0)");
  // Both monsters are placed before the first buff, which names its target by index.
  EXPECT_EQ(l[at + 4], "addBuff2Obj(35, 10100)");
  EXPECT_EQ(t.count("addBuff2Obj(36, 10100)"), 1u);
}

TEST(TemplateLevel, TheWinWantsEveryBossDeadInTheLastWave) {
  struct Case {
    int level;
    int lastWave;
    std::vector<int> bosses;
  } cases[] = {
      {81, 7, {99, 31}},
      {88, 7, {99}},
      {100, 6, {99, 31, 98}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TestSession t;
    sim::BattleHost& b = t.battle();
    ASSERT_TRUE(b.startLevel(path(c.level)));
    EXPECT_TRUE(t.trace().has("setTotalWave(" + std::to_string(c.lastWave) + ")"));
    EXPECT_EQ(btResult(t), 0);
    reachWave(b, c.lastWave);
    // Kills all bosses but the last in the list and expects the battle to go on after each; only
    // the final kill may win. With a single boss, as in level 88, the loop does not run.
    for (std::size_t i = 0; i + 1 < c.bosses.size(); ++i) {
      b.kill(c.bosses[i]);
      EXPECT_EQ(b.outcome(), sim::Outcome::Running);
      EXPECT_EQ(btResult(t), 0);
    }
    b.kill(c.bosses.back());
    EXPECT_EQ(b.outcome(), sim::Outcome::Win);
    // Checks that no boss beyond the listed ones was placed. Level 88 must lack the 31 that level
    // 81 has, and the others must not have a 97 following on from 98.
    EXPECT_FALSE(t.trace().has("addMonster(" + std::to_string((4000 + c.level) * 100 + 4) +
                               (c.level == 88 ? ", 31," : ", 97,")));
  }
}

TEST(TemplateLevel, ASecondStartRunsTheModuleAfreshWithItsCounterFrom101) {
  TestSession t;
  sim::BattleHost& b = t.battle();
  ASSERT_TRUE(b.startLevel(path(82)));
  // Moves the first run past its opening wave, so that a second spawn with index 101 can come only
  // from a counter that began anew.
  clearWave(b);
  ASSERT_TRUE(b.startLevel(path(82)));
  EXPECT_EQ(t.count("addMonster(408201, 101, 1038, 100, 0)"), 2u);
  EXPECT_EQ(t.count("addEventCheck(1, 1, \"_addMonster1\", 0, 60000)"), 2u);
}

// Level 81 leaves its ambush `_addMonster1` defined when level 101, which has none, runs next.
// Fired then, it takes its index from the counter in force, 101's, and so repeats no index of
// the level that runs.
TEST(TemplateLevel, ACallbackLeftByAnEarlierModuleDrawsFromTheCounterInForce) {
  TestSession t;
  sim::BattleHost& b = t.battle();
  ASSERT_TRUE(b.startLevel(path(81)));
  reachWave(b, 4);  // level 81's own counter is at 130 now
  // Marks where level 101's part of the trace begins, so that level 81's draws are not counted
  // with it.
  std::size_t start = t.lines().size();
  ASSERT_TRUE(b.startLevel(path(101)));  // and 101's at 113, after its wave 1 and its extra
  ASSERT_TRUE(t.state().hasFunction("_addMonster1"));
  std::size_t from = t.lines().size();
  t.state().call("_addMonster1", {});
  // Takes the spawns from the half-open range of trace lines, `first` included and `end` not.
  auto spawnsFrom = [&](std::size_t first, std::size_t end) {
    std::vector<Spawn> out;
    for (std::size_t i = first; i < end; ++i) {
      if (std::optional<Spawn> s = spawnOf(t.lines()[i]))
        out.push_back(*s);
    }
    return out;
  };
  std::vector<int> drawn = counterIndices(spawnsFrom(start, from));
  EXPECT_EQ(drawn, run(101, 113));
  std::vector<Spawn> ambush = spawnsFrom(from, t.lines().size());
  ASSERT_EQ(ambush.size(), 1u);
  EXPECT_EQ(ambush[0].type, 408105) << "the ambush of level 81, as it was defined";
  // Level 101 drew 101 to 113, so the next is 114. Had the callback kept level 81's counter, it
  // would have got 131.
  EXPECT_EQ(ambush[0].index, 114);
}

// A wave number that is no index is a wave outside the list, as -5 or 8 is: nothing is spawned
// and nothing is told.
TEST(TemplateLevel, AWaveNumberThatIsNoIndexSpawnsNothingSilently) {
  // The list goes beyond plain misses. NaN, the infinity and the huge values do not fit an
  // integer, and converting them unchecked would be undefined in C++; 2147483648 is one above the
  // largest 32-bit int. 2.5 lies between two valid waves and must not be rounded to either.
  for (double wave : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity(), 2147483648.0, -5.0, 0.0, 8.0, 2.5}) {
    SCOPED_TRACE(wave);
    // Stands in for the battle host so that the test can choose the wave number freely. It is
    // declared before the state, whose service refers to it, and so outlives it.
    ConstantMapHost map;
    runtime::State state(script::allModules());
    state.service<host::HostClasses>().mapHostInstance = [&map]() -> host::MapHost* {
      return &map;
    };
    ASSERT_TRUE(state.load(path(81)));
    state.log().clear();
    // Set after the load, so that the odd number meets `newWaveEnemy` and not the module's own
    // start.
    map.answer = wave;
    state.call("newWaveEnemy", {});
    EXPECT_EQ(map.spawns, 0);
    // `front()` is evaluated only when the check fails, and then the log holds at least one line.
    EXPECT_TRUE(state.log().lines().empty()) << state.log().lines().front();
  }
}

// --- the rows file ---

std::string rowsText(const std::string& row) {
  // A valid row for level 81 always comes first. The row under test is therefore `row[2]` in the
  // messages, and level 81 shows whether a neighbour's fault spreads.
  return "{ { level = 81, map_res_1 = \"BG_Canyon01\", monster_id = { 1, 2, 3, 4, 5 }, "
         "map_top_y = 230, player_start = { 300, 160 }, ambush_ms = 15000, ambush_pos = "
         "\"player\", refill_ms = 20000, variant = \"base\" }, " +
         row + " }";
}

// Serves both as the name that starts each message and as the file's place under an asset root.
constexpr const char* kFile = "levels/template.records";

TEST(TemplateRows, EachFaultRefusesItsLevelAloneWithOneLine) {
  // The sound fields shared by the cases; each adds the rest with one fault in it.
  const std::string head =
      "level = 82, map_res_1 = \"BG_Canyon01\", monster_id = { 1, 2, 3, 4, 5 }, map_top_y = 230, "
      "player_start = { 300, 160 }, ";
  struct Case {
    std::string row;
    std::string line;
  } cases[] = {
      {"{ " + head + "ambush_ms = 15000, ambush_pos = \"player\", variant = \"base\" }",
       "row[2].refill_ms: is missing"},
      {"{ " + head +
           "ambush_ms = 20000, ambush_pos = \"player\", refill_ms = 20000, variant = \"scatter\", "
           "scatter_n = 11 }",
       "row[2].scatter_y_max: is missing: the variant scatter carries it"},
      {"{ " + head +
           "ambush_ms = 15000, ambush_pos = \"player\", refill_ms = 20000, variant = \"base\", "
           "scatter_n = 11 }",
       "row[2].scatter_n: belongs to the variant scatter"},
      {"{ " + head +
           "ambush_ms = 15000, ambush_pos = \"player\", refill_ms = 20000, variant = "
           "\"six_waves\", wave_count = 6, bosses = { 99, 31, 35 } }",
       "row[2].bosses[3]: 35 collides with the fixed indices 1-30 of the waves, 32-34 of the "
       "escorts and 35-36 of the refill"},
      {"{ " + head +
           "ambush_ms = 15000, ambush_pos = \"player\", refill_ms = 20000, variant = "
           "\"single_boss\", bosses = { 101 } }",
       "row[2].bosses[1]: 101 collides with the counter's indices from 101"},
      {"{ " + head +
           "ambush_ms = 15000, ambush_pos = \"random\", ambush_x = { 100, 500 }, refill_ms = "
           "20000, variant = \"base\" }",
       "row[2].ambush_y: is missing: a random ambush point has its ranges"},
      {"{ " + head +
           "ambush_ms = \"none\", ambush_pos = \"player\", refill_ms = 20000, variant = \"base\" }",
       "row[2].ambush_pos: an ambush has both its period and its place"},
      {"{ " + head +
           "ambush_ms = \"none\", ambush_pos = \"none\", refill_ms = 20000, variant = "
           "\"fixed_extra\" }",
       "row[2].fixed_extra: is missing: the variant fixed_extra carries it"},
      {"{ " + head +
           "ambush_ms = \"none\", ambush_pos = \"none\", refill_ms = 20000, variant = "
           "\"guarded_ambush\", ambush_guard = 10 }",
       "row[2].ambush_ms: is missing: the guarded ambush has its period and its place"},
      {"{ " + head +
           "ambush_ms = 15000, ambush_pos = \"player\", refill_ms = 20000, variant = \"tall\" }",
       "row[2].variant: \"tall\" is no variant (base, scatter, single_boss, six_waves, "
       "fixed_extra, guarded_ambush)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    script::copy::TemplateRows rows = script::copy::readTemplateRows(rowsText(c.row), kFile);
    // Three results belong together: the sound neighbour stays, the faulty level is not among the
    // rows, and its reason is kept under its own number.
    EXPECT_EQ(rows.rows.count(81), 1u);
    EXPECT_EQ(rows.rows.count(82), 0u);
    ASSERT_EQ(rows.refused.count(82), 1u);
    EXPECT_EQ(rows.refused.at(82), std::string(kFile) + ": " + c.line);
  }
}

TEST(TemplateRows, ARowOfNoLevelOrASecondRowOfOneIsToldApart) {
  // Row 2 has no level to be filed under. Row 3 names level 81, which the first row already holds,
  // so its fault is listed as unplaced and does not refuse the sound row.
  script::copy::TemplateRows rows =
      script::copy::readTemplateRows(rowsText("{ map_res_1 = \"x\" }, { level = 81 }"), kFile);
  EXPECT_EQ(rows.rows.count(81), 1u);
  EXPECT_EQ(rows.unplaced,
            (std::vector<std::string>{std::string(kFile) + ": row[2].level: is missing",
                                      std::string(kFile) + ": row[3].map_res_1: is missing"}));
}

// A row of no level is told to every state, once, with the first template level it loads under
// an asset root, and again under another root.
TEST(TemplateRows, EveryStateHearsOfARowOfNoLevelOnceUnderEachRoot) {
  namespace fs = std::filesystem;
  const fs::path base = fs::path(testing::TempDir()) / "template_rows_of_no_level";
  const std::string lineA = std::string(kFile) + ": row[2].level: is missing";
  const std::string lineB = std::string(kFile) + ": row[2].map_res_1: is missing";
  // The folders have to exist first, since `std::ofstream` creates files but no directories.
  fs::create_directories(base / "a" / "levels");
  fs::create_directories(base / "b" / "levels");
  // The unnamed stream closes at the end of the statement, so the text is on disk before a level
  // reads it.
  std::ofstream(base / "a" / kFile) << rowsText("{ map_res_1 = \"x\" }");
  std::ofstream(base / "b" / kFile) << rowsText("{ level = 81 }");
  auto heard = [](TestSession& t, const std::string& line) {
    const auto& lines = t.state().log().lines();
    return std::count(lines.begin(), lines.end(), line);
  };
  // The second session loads the same files as the first. A mark kept for the whole process
  // instead of for each state would leave it without the message.
  for (int state = 0; state < 2; ++state) {
    SCOPED_TRACE(state);
    TestSession t;
    t.state().service<runtime::AssetRoot>().set(base / "a");
    EXPECT_TRUE(t.battle().startLevel("copy/copy_10811"));
    EXPECT_TRUE(t.battle().startLevel("copy/copy_10811"));
    EXPECT_EQ(heard(t, lineA), 1);
    t.state().service<runtime::AssetRoot>().set(base / "b");
    EXPECT_TRUE(t.battle().startLevel("copy/copy_10811"));
    EXPECT_EQ(heard(t, lineB), 1);
    // Still one: changing the root tells the new root's line without repeating the old one.
    EXPECT_EQ(heard(t, lineA), 1);
  }
  fs::remove_all(base);
}

// Through the host: the module of a refused row does not load and says why in one line.
TEST(TemplateRows, ARefusedRowRefusesTheLevelsLoad) {
  TestSession t;
  t.state().service<runtime::AssetRoot>().set(ARPG_TEST_FIXTURES "/template_rows");
  // Level 81 loads from the very file whose second row is refused, so the fault stays with level
  // 82.
  EXPECT_TRUE(t.battle().startLevel("copy/copy_10811"));
  t.state().log().clear();
  EXPECT_FALSE(t.battle().startLevel("copy/copy_10821"));
  EXPECT_EQ(t.state().log().lines(),
            std::vector<std::string>{"error loading module copy/copy_10821: "
                                     "levels/template.records: row[2].variant: is missing"});
  t.state().log().clear();
  // A level without a row fails in the same way as one with a refused row, but with a message of
  // its own that names the level.
  EXPECT_FALSE(t.battle().startLevel("copy/copy_10831"));
  EXPECT_EQ(t.state().log().lines(),
            std::vector<std::string>{"error loading module copy/copy_10831: "
                                     "levels/template.records: no row gives level 83"});
}

}  // namespace
}  // namespace arpg::test
