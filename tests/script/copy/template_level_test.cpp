#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "script/copy/template_rows.hpp"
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
  if (std::sscanf(line.c_str(), "addMonster(%d, %d, %lf, %lf, 0)", &s.type, &s.index, &s.x, &s.y) !=
      4)
    return std::nullopt;
  return s;
}

// Spawns of each wave's `newWaveEnemy`, in order; only valid while no time passes, so that no
// timer spawns among them.
std::vector<std::vector<Spawn>> waveSpawns(TestSession& t) {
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
    if (s.index > 100)
      out.push_back(s.index);
  }
  return out;
}

std::vector<int> run(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i)
    out.push_back(i);
  return out;
}

// Kills every counted monster of the current wave, with no time passing.
void clearWave(sim::BattleHost& b) {
  std::size_t n = b.objects().size();
  for (std::size_t i = 0; i < n; ++i) {
    const sim::BattleObject& o = b.objects()[i];
    if (o.alive && o.counted && !o.npc)
      b.killAt(i);
  }
}

void reachWave(sim::BattleHost& b, int wave) {
  while (b.wave() < wave && b.outcome() == sim::Outcome::Running)
    clearWave(b);
  ASSERT_EQ(b.wave(), wave);
}

std::string path(int level) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "copy/copy_1%03d1", level);
  return buf;
}

double btResult(TestSession& t) {
  return t.state().call("checkBtResult", {}).first().number();
}

// Per variant one level, played wave by wave with no ambush firing: the counter indices of
// every wave, as the host sees them.
TEST(TemplateLevel, EachVariantDrawsItsCounterIndicesInSpawnOrder) {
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.variant);
    TestSession t;
    sim::BattleHost& b = t.battle();
    ASSERT_TRUE(b.startLevel(path(c.level)));
    int last = static_cast<int>(c.indices.size());
    reachWave(b, last);
    std::vector<std::vector<Spawn>> waves = waveSpawns(t);
    ASSERT_EQ(waves.size(), c.indices.size());
    for (std::size_t w = 0; w < waves.size(); ++w) {
      EXPECT_EQ(counterIndices(waves[w]), c.indices[w]) << "wave " << w + 1;
      EXPECT_EQ(waves[w].size(), c.counts[w]) << "wave " << w + 1;
    }
  }
}

TEST(TemplateLevel, TheAmbushIsRegisteredBeforeLoadConfigAndLevelsWithoutItRegisterNone) {
  struct Case {
    int level;
    const char* check;  // the first line after the load, or none
  } cases[] = {
      {81, "addEventCheck(1, 1, \"_addMonster1\", 0, 15000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TestSession t;
    ASSERT_TRUE(t.battle().startLevel(path(c.level)));
    std::size_t load = t.trace().find("> load(\"" + path(c.level) + "\") = true");
    ASSERT_NE(load, std::string::npos);
    const std::string& next = t.lines()[load + 1];
    if (c.check)
      EXPECT_EQ(next, c.check);
    else
      EXPECT_EQ(next, "> loadConfig()");
    EXPECT_EQ(t.state().hasFunction("_addMonster1"), c.level != 101 && c.level != 106);
    EXPECT_EQ(t.state().hasFunction("time1"), c.level == 106);
  }
}

TEST(TemplateLevel, TheWinWantsEveryBossDeadInTheLastWave) {
  struct Case {
    int level;
    int lastWave;
    std::vector<int> bosses;
  } cases[] = {
      {81, 7, {99, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TestSession t;
    sim::BattleHost& b = t.battle();
    ASSERT_TRUE(b.startLevel(path(c.level)));
    EXPECT_TRUE(t.trace().has("setTotalWave(" + std::to_string(c.lastWave) + ")"));
    EXPECT_EQ(btResult(t), 0);
    reachWave(b, c.lastWave);
    for (std::size_t i = 0; i + 1 < c.bosses.size(); ++i) {
      b.kill(c.bosses[i]);
      EXPECT_EQ(b.outcome(), sim::Outcome::Running);
      EXPECT_EQ(btResult(t), 0);
    }
    b.kill(c.bosses.back());
    EXPECT_EQ(b.outcome(), sim::Outcome::Win);
    EXPECT_FALSE(t.trace().has("addMonster(" + std::to_string((4000 + c.level) * 100 + 4) +
                               (c.level == 88 ? ", 31," : ", 97,")));
  }
}

TEST(TemplateLevel, ASecondStartRunsTheModuleAfreshWithItsCounterFrom101) {
  TestSession t;
  sim::BattleHost& b = t.battle();
  ASSERT_TRUE(b.startLevel(path(81)));
  clearWave(b);
  ASSERT_TRUE(b.startLevel(path(81)));
  EXPECT_EQ(t.count("addMonster(408101, 101, 1038, 100, 0)"), 2u);
  EXPECT_EQ(t.count("addEventCheck(1, 1, \"_addMonster1\", 0, 15000)"), 2u);
}

// --- the rows file ---

std::string rowsText(const std::string& row) {
  return "{ { level = 81, map_res_1 = \"BG_Canyon01\", monster_id = { 1, 2, 3, 4, 5 }, "
         "map_top_y = 230, player_start = { 300, 160 }, ambush_ms = 15000, ambush_pos = "
         "\"player\", refill_ms = 20000, variant = \"base\" }, " +
         row + " }";
}

constexpr const char* kFile = "levels/template.records";

TEST(TemplateRows, EachFaultRefusesItsLevelAloneWithOneLine) {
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
    EXPECT_EQ(rows.rows.count(81), 1u);
    EXPECT_EQ(rows.rows.count(82), 0u);
    ASSERT_EQ(rows.refused.count(82), 1u);
    EXPECT_EQ(rows.refused.at(82), std::string(kFile) + ": " + c.line);
  }
}

TEST(TemplateRows, ARowOfNoLevelOrASecondRowOfOneIsToldApart) {
  script::copy::TemplateRows rows =
      script::copy::readTemplateRows(rowsText("{ map_res_1 = \"x\" }, { level = 81 }"), kFile);
  EXPECT_EQ(rows.rows.count(81), 1u);
  EXPECT_EQ(rows.unplaced,
            (std::vector<std::string>{std::string(kFile) + ": row[2].level: is missing",
                                      std::string(kFile) + ": row[3].map_res_1: is missing"}));
}

// Through the host: the module of a refused row does not load and says why in one line.
TEST(TemplateRows, ARefusedRowRefusesTheLevelsLoad) {
  TestSession t;
  t.state().service<runtime::AssetRoot>().set(ARPG_TEST_FIXTURES "/template_rows");
  EXPECT_TRUE(t.battle().startLevel("copy/copy_10811"));
  t.state().log().clear();
  EXPECT_FALSE(t.battle().startLevel("copy/copy_10821"));
  EXPECT_EQ(t.state().log().lines(),
            std::vector<std::string>{"error loading module copy/copy_10821: "
                                     "levels/template.records: row[2].variant: is missing"});
  t.state().log().clear();
  EXPECT_FALSE(t.battle().startLevel("copy/copy_10831"));
  EXPECT_EQ(t.state().log().lines(),
            std::vector<std::string>{"error loading module copy/copy_10831: "
                                     "levels/template.records: no row gives level 83"});
}

}  // namespace
}  // namespace arpg::test
