/*
 * Calls the helpers shared by the levels directly on a started level and reads their effect from
 * the battle host, then counts how often their module runs.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/test_session.hpp"

namespace arpg::test {
namespace {

TEST(SharedLevel, CheckMapStatePutsTheNamedBuffOnThePlayer) {
  TestSession t;
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10021"));
  auto& s = t.state();
  s.call("checkMapState", {"role_qfj_skill1_AddBuff"});
  s.call("checkMapState", {"role_qfj_skill1_AddBuff4"});
  s.call("checkMapState", {"no_such_key"});
  s.call("checkMapState", {});
  // The unknown key and the call without arguments add no buff and log nothing.
  EXPECT_EQ(t.battle().playerBuffs(), (std::vector<double>{201, 205}));
  EXPECT_TRUE(s.log().lines().empty());
}

TEST(SharedLevel, AddDoScavengerPicksEachGivenWaveEquallyOften) {
  TestSession t;
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10021"));
  auto& s = t.state();
  for (int i = 0; i < 3000; ++i)
    s.call("addDoScavenger", {2, 5, 7});
  std::map<double, int> seen;
  for (double w : t.battle().scavengerWaves())
    ++seen[w];
  // Checked before the lookups below, because `seen[w]` inserts a missing wave. An even pick gives
  // about 1000 of 3000 to each.
  ASSERT_EQ(seen.size(), 3u);
  for (double w : {2.0, 5.0, 7.0}) {
    EXPECT_GT(seen[w], 850) << w;
    EXPECT_LT(seen[w], 1150) << w;
  }
  // The draw is a position among the three arguments, not a wave number.
  EXPECT_TRUE(t.trace().has("getRandomInt(1, 3) = 1") || t.trace().has("getRandomInt(1, 3) = 2"));
}

TEST(SharedLevel, AddDoScavengerWithNoWavesDoesNothing) {
  TestSession t;
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10021"));
  t.trace().clear();
  t.state().call("addDoScavenger", {});
  EXPECT_TRUE(t.battle().scavengerWaves().empty());
  EXPECT_EQ(t.lines(), std::vector<std::string>{});
}

TEST(SharedLevel, RunsOncePerStateWhateverLoadsIt) {
  int levelApiRuns = 0;
  TestSession t([&](runtime::ModuleRegistry& r) {
    const runtime::ModuleFn* api = r.find("copy/copy_0");
    // Copied before `add` replaces the entry, so the wrapper calls the real module and not itself.
    runtime::ModuleFn original = *api;
    r.add("copy/copy_0", [original, &levelApiRuns](runtime::State& s) {
      ++levelApiRuns;
      original(s);
    });
  });
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10021"));
  ASSERT_TRUE(t.battle().startScene("copy/city_1"));
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10021"));
  EXPECT_EQ(levelApiRuns, 1);
}

}  // namespace
}  // namespace arpg::test
