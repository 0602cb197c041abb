// The stand-in's automatic player: what the seed varies, where it reaches, how a time limit
// ends a battle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::Args;
using runtime::State;
using runtime::ValueList;
using script::copy::boundMap;

constexpr double kLimitMs = 30 * 60 * 1000;

std::vector<std::string> playLevel2(std::uint32_t seed) {
  TestSession t({}, seed);
  EXPECT_TRUE(t.battle().startLevel("copy/copy_10021"));
  t.battle().autoPlay(kLimitMs);
  EXPECT_EQ(t.battle().outcome(), sim::Outcome::Win) << "seed " << seed;
  return t.lines();
}

TEST(AutoPlaySeed, DifferentSeedsMeetDifferentRoadsOfLevel2) {
  std::set<std::vector<std::string>> traces;
  for (std::uint32_t seed = 1; seed <= 8; ++seed)
    traces.insert(playLevel2(seed));
  // The boss dies at a different point of wave 3 from one seed to another, and the trace
  // shows the kill count of every evaluation.
  EXPECT_GE(traces.size(), 3u);
}

TEST(AutoPlaySeed, OneSeedGivesOneTraceByteForByte) {
  for (std::uint32_t seed : {1u, 5u, 4294967295u})
    EXPECT_EQ(playLevel2(seed), playLevel2(seed)) << "seed " << seed;
}

// The level's random numbers come from a source of their own: the automatic player's choices
// draw nothing from it, so a level's draws are the same whatever the fight does.
TEST(AutoPlaySeed, TheLevelsDrawsDoNotDependOnTheFight) {
  auto draws = [](bool fight) {
    TestSession t({}, 3);
    EXPECT_TRUE(t.battle().startLevel("copy/copy_10021"));
    if (fight)
      t.battle().autoPlay(5000);
    std::vector<double> out;
    for (int i = 0; i < 5; ++i)
      out.push_back(t.state().call("getRandomInt", {1, 1000000}).first().number());
    return out;
  };
  EXPECT_EQ(draws(true), draws(false));
}

// One wave on a map 1..2200 x 1..320 that ends when every monster of `points` is killed.
void addPlacedLevel(runtime::ModuleRegistry& r, std::vector<std::array<double, 2>> points) {
  r.add("test/placed", [points](State& s) {
    s.unload("test/placed");
    s.require("copy/copy_00");
    s.setGlobal("map_res_1", "BG_senlin01");
    defineAction(s, "loadConfig", [&s] {
      auto& m = boundMap(s);
      m.setTotalWave(1);
      m.setMapRange(1, 2200, 1, 320);
      m.setWaveRange(1, 1, 1, 1100);
      m.setPlayerPos(320, 240);
    });
    defineAction(s, "newWaveEnemy", [&s, points] {
      double idx = 0;
      for (const auto& p : points)
        boundMap(s).addMonster(400201, ++idx, p[0], p[1], 0);
    });
    s.define("checkBtResult", [](State&, Args) { return ValueList(0); });
    s.define("checkWaveResult", [n = points.size()](State& st, Args) {
      return ValueList(boundMap(st).getKillCount() >= static_cast<double>(n));
    });
  });
}

TEST(AutoPlayReach, CountedMonstersOutsideTheMapAreDefeated) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> points;
  } cases[] = {
      {"beyond the right edge", {{3000, 100}, {2200 + 800, 300}}},
      {"above the top and on y 0", {{600, 320 + 206}, {900, 0}}},
      {"left of the map and below it", {{-400, 100}, {100, -150}}},
      {"fractional x", {{1234.5, 77}}},
      {"far beyond the band and the map", {{50000, 40000}}},
      {"at a point that is no number", {{kNaN, 100}, {500, kNaN}}},
      {"at infinity", {{std::numeric_limits<double>::infinity(), 100}}},
  };
  for (const Case& c : cases) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      TestSession t([&](runtime::ModuleRegistry& r) { addPlacedLevel(r, c.points); }, seed);
      auto& b = t.battle();
      ASSERT_TRUE(b.startLevel("test/placed"));
      b.autoPlay(kLimitMs);
      EXPECT_EQ(b.outcome(), sim::Outcome::Win) << c.name << ", seed " << seed;
      EXPECT_EQ(b.kills(), static_cast<int>(c.points.size())) << c.name;
      EXPECT_TRUE(std::isfinite(b.playerX()) && std::isfinite(b.playerY())) << c.name;
    }
  }
}

// A survival level: one wave under a time limit, a filler at every call of checkWaveResult,
// the wave over at `target` kills; checkBtResult never wins.
struct Survival {
  double limitMs = 0;
  double target = 0;
  int evaluations = 0;
};

void addSurvivalLevel(runtime::ModuleRegistry& r, Survival* run) {
  r.add("test/survival", [run](State& s) {
    s.unload("test/survival");
    s.require("copy/copy_00");
    s.setGlobal("map_res_1", "BG_senlin01");
    auto next = std::make_shared<double>(100);
    defineAction(s, "loadConfig", [&s, run] {
      auto& m = boundMap(s);
      m.setTotalWave(1);
      m.setMapRange(1, 1100, 1, 320);
      m.setWaveRange(1, 1, 1, 1100);
      m.setCopyTime(run->limitMs);
      m.setWaveTime(7000);
      m.setPlayerPos(320, 240);
    });
    defineAction(s, "newWaveEnemy", [&s, next] {
      for (int i = 0; i < 3; ++i)
        boundMap(s).addMonster(400201, ++*next, 400 + 200 * i, 150, 0);
    });
    s.define("checkBtResult", [](State&, Args) { return ValueList(0); });
    s.define("checkWaveResult", [run, next](State& st, Args) {
      auto& m = boundMap(st);
      ++run->evaluations;
      m.addMonster(400201, ++*next, m.getRandomInt(10, 1100), m.getRandomInt(10, 300), 0);
      return ValueList(m.getCurWave() == 1 && m.getKillCount() >= run->target);
    });
  });
}

TEST(AutoPlaySurvival, TimeRunningOutBeforeTheKillTargetEndsTheBattleTimeOver) {
  Survival run{5000, 500};
  TestSession t([&](runtime::ModuleRegistry& r) { addSurvivalLevel(r, &run); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/survival"));
  b.autoPlay(kLimitMs);
  EXPECT_EQ(b.outcome(), sim::Outcome::TimeOver);
  EXPECT_EQ(sim::outcomeName(b.outcome()), "time_over");
  EXPECT_EQ(b.now(), 5000);
  EXPECT_GT(b.kills(), 0);
  EXPECT_LT(b.kills(), 500);
  // Every counted death brought one filler: the field still holds its three.
  EXPECT_EQ(run.evaluations, b.kills());
  EXPECT_EQ(t.state().call("getAliveCount", {}).first().number(), 3);
  // Nothing more is called in the level once the time is over.
  std::size_t lines = t.lines().size();
  b.autoPlay(kLimitMs);
  b.kill(101);
  EXPECT_EQ(t.lines().size(), lines);
  EXPECT_EQ(b.outcome(), sim::Outcome::TimeOver);
}

TEST(AutoPlaySurvival, TheKillTargetReachedInTimeWins) {
  Survival run{60000, 6};
  TestSession t([&](runtime::ModuleRegistry& r) { addSurvivalLevel(r, &run); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/survival"));
  b.autoPlay(kLimitMs);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
  EXPECT_EQ(b.kills(), 6);
  EXPECT_LT(b.now(), 60000);
  // The death that ended the wave brought its filler too.
  EXPECT_EQ(run.evaluations, 6);
}

}  // namespace
}  // namespace arpg::test
