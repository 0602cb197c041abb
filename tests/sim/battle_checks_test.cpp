// The event checks of the stand-in battle: timers and health thresholds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::State;
using script::copy::boundMap;

// Kinds of check, the first argument of addEventCheck. A timer takes its period in ms last; a
// health check takes the index of the object it watches, then a threshold in percent of full
// health.
constexpr int kTimer = 1, kHealth = 2;

// A one-wave level that never ends by itself; `body` adds what a test needs.
void addLevel(runtime::ModuleRegistry& r, const std::string& path,
              std::function<void(State&)> body) {
  r.add(path, [path, body](State& s) {
    s.unload(path);
    s.require("copy/copy_00");
    s.setGlobal("map_res_1", "BG_senlin01");
    defineAction(s, "loadConfig", [&s] { boundMap(s).setTotalWave(1); });
    defineAction(s, "newWaveEnemy", [] {});
    s.define("checkBtResult", [](State&, runtime::Args) { return runtime::ValueList(0); });
    s.define("checkWaveResult", [](State&, runtime::Args) { return runtime::ValueList(false); });
    // Runs after the defaults, so that an action the body defines under the same name, such as
    // newWaveEnemy or loadConfig, replaces the one above.
    body(s);
  });
}

struct Fired {
  std::vector<std::string> names;
  std::vector<double> times;
};

TEST(BattleChecks, TimerFirstFiresOnePeriodAfterRegistrationAndRepeats) {
  auto fired = std::make_shared<Fired>();
  TestSession t([&](runtime::ModuleRegistry& r) {
    addLevel(r, "test/timers", [fired](State& s) {
      // Registered at load: counts from the start of the battle.
      boundMap(s).addEventCheck(kTimer, 1, "tick", 0, 1000);
      defineAction(s, "tick", [fired, &s] {
        fired->times.push_back(0);
        fired->names.push_back("tick");
        // Only the first tick adds the late timer. It is registered while the tick at 1000 ms is
        // being handled, so its period of 500 counts from there: due at 1500 and 2000.
        if (fired->names.size() == 1)
          boundMap(s).addEventCheck(kTimer, 2, "late", 0, 500);
      });
      defineAction(s, "late", [fired] { fired->names.push_back("late"); });
    });
  });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/timers"));
  b.advance(950);
  EXPECT_TRUE(fired->names.empty());
  b.advance(50);  // 1000 ms
  EXPECT_EQ(fired->names, std::vector<std::string>{"tick"});
  b.advance(500);  // 1500: the late timer, registered at 1000
  b.advance(500);  // 2000: both due; the tick was registered first
  EXPECT_EQ(fired->names, (std::vector<std::string>{"tick", "late", "tick", "late"}));
}

TEST(BattleChecks, PeriodZeroRemovingItselfFiresExactlyOnceOnTheNextUpdate) {
  // Declared before the session, so it outlives the level callbacks that hold a reference to it.
  int calls = 0;
  TestSession t([&](runtime::ModuleRegistry& r) {
    addLevel(r, "test/zero", [&calls](State& s) {
      defineAction(s, "newWaveEnemy", [&s] { boundMap(s).addEventCheck(kTimer, 5, "once", 0, 0); });
      defineAction(s, "once", [&s, &calls] {
        ++calls;
        // The check is removed from within its own callback. Left in place, a period of 0 would
        // fire again at every update, as the next test shows.
        boundMap(s).removeEventCheck(kTimer, 5);
      });
    });
  });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/zero"));
  EXPECT_EQ(calls, 0);  // never within the update that registered it
  b.step();
  EXPECT_EQ(calls, 1);
  b.advance(1000);
  EXPECT_EQ(calls, 1);
}

TEST(BattleChecks, PeriodZeroFiresOncePerUpdate) {
  int calls = 0;
  TestSession t([&](runtime::ModuleRegistry& r) {
    addLevel(r, "test/every", [&calls](State& s) {
      boundMap(s).addEventCheck(kTimer, 1, "every", 0, 0);
      defineAction(s, "every", [&calls] { ++calls; });
    });
  });
  ASSERT_TRUE(t.battle().startLevel("test/every"));
  for (int i = 0; i < 10; ++i)
    t.battle().step();
  EXPECT_EQ(calls, 10);
}

struct HealthCase {
  const char* name;
  std::vector<double> blows;  // damage to an object of 200 health
  int expected;
};

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// HealthCase; without it a failing case would be printed as raw bytes.
void PrintTo(const HealthCase& c, std::ostream* os) {
  *os << c.name << ": blows " << ::testing::PrintToString(c.blows);
}

class HealthCheckTest : public ::testing::TestWithParam<HealthCase> {};

TEST_P(HealthCheckTest, FiresOnceWhenHealthCrossesTheThreshold) {
  int calls = 0;
  TestSession t([&](runtime::ModuleRegistry& r) {
    addLevel(r, "test/hp", [&calls](State& s) {
      // Names object 1 before newWaveEnemy has added it; a threshold of 50 on 200 health means 100
      // points left.
      boundMap(s).addEventCheck(kHealth, 9, "half", 1, 50);
      defineAction(s, "newWaveEnemy", [&s] { boundMap(s).addMonster(400201, 1, 500, 100, 0); });
      defineAction(s, "half", [&calls] { ++calls; });
    });
  });
  ASSERT_TRUE(t.battle().startLevel("test/hp"));
  // No update runs between or after the blows, so the check has to be evaluated inside damage
  // itself for the count to be right.
  for (double d : GetParam().blows)
    t.battle().damage(1, d);
  EXPECT_EQ(calls, GetParam().expected);
}

// Being at the threshold counts as crossing it: 100 damage leaves exactly 50 percent and fires, 99
// leaves 101 of 200 and does not. The last case goes 140, 80, 20, 0: it fires at the second blow
// and stays silent through the death.
INSTANTIATE_TEST_SUITE_P(Blows, HealthCheckTest,
                         ::testing::Values(HealthCase{"OneBlowOfSixtyPercent", {120}, 1},
                                           HealthCase{"KillingBlowFromAbove", {200}, 1},
                                           HealthCase{"ExactlyAtTheThreshold", {100}, 1},
                                           HealthCase{"StaysAbove", {99}, 0},
                                           HealthCase{"NeverTwice", {60, 60, 60, 20}, 1}),
                         test::NamedCase());

TEST(BattleChecks, HealthCheckRegisteredAtLoadWatchesTheObjectSpawnedLater) {
  int calls = 0;
  TestSession t([&](runtime::ModuleRegistry& r) {
    addLevel(r, "test/later", [&calls](State& s) {
      boundMap(s).addEventCheck(kHealth, 80, "_monster7", 7, 80);
      boundMap(s).addEventCheck(kTimer, 1, "spawn", 0, 1000);
      defineAction(s, "spawn", [&s] {
        boundMap(s).addMonster(400202, 7, 800, 100, 0);
        // A timer repeats, so without this object 7 would be added again every 1000 ms.
        boundMap(s).removeEventCheck(kTimer, 1);
      });
      defineAction(s, "_monster7", [&calls] { ++calls; });
    });
  });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/later"));
  EXPECT_TRUE(t.state().call("isObjAlive", {7}).first().boolean());  // not used yet: never false
  b.advance(1000);
  ASSERT_NE(b.object(7), nullptr);
  // A blow of 300 leaves 900 of 1200, or 75 percent, which is below the threshold of 80.
  b.damage(7, 1200 * 0.25);
  EXPECT_EQ(calls, 1);
}

TEST(BattleChecks, EndOfBattleDropsEveryCheck) {
  int calls = 0;
  TestSession t([&](runtime::ModuleRegistry& r) {
    addLevel(r, "test/end", [&calls](State& s) {
      boundMap(s).addEventCheck(kTimer, 1, "tick", 0, 500);
      defineAction(s, "loadConfig", [&s] {
        boundMap(s).setTotalWave(1);
        boundMap(s).setCopyTime(2000);
      });
      defineAction(s, "tick", [&calls] { ++calls; });
    });
  });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/end"));
  // Asks for far more time than the battle has: the clock stops at the limit of 2000 rather than
  // running on to 10000.
  b.advance(10000);
  EXPECT_EQ(b.outcome(), sim::Outcome::TimeOver);
  EXPECT_EQ(b.now(), 2000);
  EXPECT_EQ(calls, 3);  // 500, 1000, 1500; the limit comes first at 2000
  EXPECT_EQ(b.activeChecks(), 0u);
}

}  // namespace
}  // namespace arpg::test
