#include <gtest/gtest.h>

#include <string>

#include "runtime/table.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

struct Level2 : ::testing::Test {
  Level2() { EXPECT_TRUE(t.battle().startLevel("copy/copy_10021")); }
  double bt() { return t.state().call("checkBtResult", {}).first().number(); }
  bool waveOver() { return t.state().call("checkWaveResult", {}).first().truthy(); }
  TestSession t;
};

TEST_F(Level2, DeclaresItsMapWavesAndStart) {
  EXPECT_EQ(t.state().global("map_res_1").text(), "BG_senlin01");
  auto ids = t.state().global("monster_id").table();
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids->length(), 3u);
  EXPECT_EQ(ids->get(2).number(), 400202);
  auto num = t.state().global("monster_num").table();
  EXPECT_EQ(num->get(1).number(), 9);
  EXPECT_EQ(num->get(2).number(), 1);
  EXPECT_EQ(num->get(3).number(), 0);
  std::vector<std::string> config(t.lines().begin() + 3, t.lines().begin() + 9);
  EXPECT_EQ(config, (std::vector<std::string>{
                        "setTotalWave(3)", "setMapRange(1, 2200, 1, 320)",
                        "setWaveRange(1, 1, 1, 1100)", "setWaveRange(2, 1000, 1100, 2200)",
                        "setWaveRange(3, 1000, 1100, 2200)", "setPlayerPos(320, 240)"}));
}

TEST_F(Level2, WaveOneEndsAtTheSecondKillWithEveryPropStanding) {
  auto& b = t.battle();
  EXPECT_EQ(b.objects().size(), 13u);
  b.kill(1);
  EXPECT_EQ(b.wave(), 1);
  b.kill(2);
  EXPECT_EQ(b.wave(), 2);
  for (int prop = 3; prop <= 13; ++prop)
    EXPECT_TRUE(b.object(prop)->alive) << prop;
  // Props are uncounted: killing them all ends nothing.
  for (int prop = 17; prop <= 27; ++prop)
    b.kill(prop);
  EXPECT_EQ(b.wave(), 2);
  EXPECT_EQ(b.kills(), 2);
}

TEST_F(Level2, WaveTwoEndsAtTheFifthKillSinceTheBattleBegan) {
  auto& b = t.battle();
  b.kill(1);
  b.kill(2);
  b.kill(14);
  b.kill(15);
  EXPECT_EQ(b.wave(), 2);
  b.kill(16);
  EXPECT_EQ(b.wave(), 3);
  EXPECT_EQ(b.objects().size(), 32u);
  EXPECT_TRUE(t.trace().has("addBuff2Obj(32, 10100)"));
  // Every placed row of the last wave, the boss last.
  EXPECT_TRUE(t.trace().has("addMonster(400201, 28, 1348, 141, 0)"));
  EXPECT_TRUE(t.trace().has("addMonster(400202, 32, 1340, 200, 0)"));
}

TEST_F(Level2, WaveThreeAndTheBattleEndAtTheBossDeathWithOthersAlive) {
  auto& b = t.battle();
  for (int i : {1, 2, 14, 15, 16})
    b.kill(i);
  ASSERT_EQ(b.wave(), 3);
  EXPECT_EQ(bt(), 0);
  EXPECT_FALSE(waveOver());
  b.kill(32);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
  for (int i = 28; i <= 31; ++i)
    EXPECT_TRUE(b.object(i)->alive);
  EXPECT_TRUE(t.trace().has("> checkBtResult() = 1"));
  // checkWaveResult is not asked once checkBtResult has won.
  std::vector<std::string> tail(t.lines().end() - 3, t.lines().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"> checkBtResult() = 1", "isObjAlive(32) = false",
                                            "getCurWave() = 3"}));
}

TEST_F(Level2, BossDeadBeforeWaveThreeIsNoWin) {
  // A boss index dead in another wave (here: a stray object given index 32) wins nothing.
  t.state().call("addMonster", {400201, 32, 500, 100, 0});
  t.battle().kill(32);
  EXPECT_EQ(t.battle().outcome(), sim::Outcome::Running);
  EXPECT_TRUE(t.trace().has("> checkBtResult() = 0"));
}

TEST_F(Level2, PlaysAutomaticallyToAWinTheSameWayForTheSameSeed) {
  t.battle().autoPlay(600000);
  EXPECT_EQ(t.battle().outcome(), sim::Outcome::Win);
  EXPECT_EQ(t.battle().kills(), 10 - 2);  // the boss ends it with two of wave 3 left
  TestSession again;
  ASSERT_TRUE(again.battle().startLevel("copy/copy_10021"));
  again.battle().autoPlay(600000);
  EXPECT_EQ(again.lines(), t.lines());
}

TEST(Level2Replay, SecondPlayStartsAfresh) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10021"));
  for (int i : {1, 2, 14})
    b.kill(i);
  ASSERT_TRUE(b.startLevel("copy/copy_10021"));
  EXPECT_EQ(b.wave(), 1);
  EXPECT_EQ(b.kills(), 0);
  EXPECT_EQ(t.count("> load(\"copy/copy_10021\") = true"), 2u);
  b.kill(1);
  EXPECT_EQ(b.wave(), 1);
  b.kill(2);
  EXPECT_EQ(b.wave(), 2);
}

}  // namespace
}  // namespace arpg::test
