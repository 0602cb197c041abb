/*
 * Plays the level `copy/copy_10021` in a test session and checks its three waves by killing chosen
 * objects and reading the trace of script and host calls. Waves 1 and 2 end on kills counted from
 * the start of the battle, at 2 and at 5; wave 3 and the battle end with the death of boss 32.
 * Objects have to be killed in wave order, since later ones appear only when their wave starts.
 * The last tests cover automatic play, a second start and the exact spawn rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

struct Level2 : ::testing::Test {
  // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function and
  // cannot be used in a constructor.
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
  std::size_t first = t.trace().find("setTotalWave(3)");
  ASSERT_NE(first, std::string::npos);
  // The six lines from `setTotalWave` on are compared as one block, so a call that comes between
  // them or out of order fails.
  std::vector<std::string> config(t.lines().begin() + first, t.lines().begin() + first + 6);
  EXPECT_EQ(config, (std::vector<std::string>{
                        "setTotalWave(3)", "setMapRange(1, 2200, 1, 320)",
                        "setWaveRange(1, 1, 1, 1100)", "setWaveRange(2, 1000, 1100, 2200)",
                        "setWaveRange(3, 1000, 1100, 2200)", "setPlayerPos(320, 240)"}));
}

TEST_F(Level2, WaveOneEndsAtTheSecondKillWithEveryPropStanding) {
  auto& b = t.battle();
  // Two monsters, 1 and 2, and eleven props, 3 to 13.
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
  // Had props counted, the eleven kills would have taken the total far past the 5 that ends wave
  // 2.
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
  // The fifth in all but the third of this wave: 2 from wave 1 and 14, 15, 16 here.
  b.kill(16);
  EXPECT_EQ(b.wave(), 3);
  // Dead objects stay in the list: 13 of wave 1, 14 of wave 2 and 5 of wave 3 make 32.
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
  // Asked by hand while the boss lives: neither the battle nor the wave may report an end, though
  // the kill count is already 5.
  EXPECT_EQ(bt(), 0);
  EXPECT_FALSE(waveOver());
  b.kill(32);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
  for (int i = 28; i <= 31; ++i)
    EXPECT_TRUE(b.object(i)->alive);
  EXPECT_TRUE(t.trace().has("> checkBtResult() = 1"));
  // checkWaveResult is not asked once checkBtResult has won.
  std::vector<std::string> tail(t.lines().end() - 3, t.lines().end());
  // A script call is logged ahead of the host calls it makes, so the win comes first and its two
  // questions follow. Nothing may be logged after them.
  EXPECT_EQ(tail, (std::vector<std::string>{"> checkBtResult() = 1", "isObjAlive(32) = false",
                                            "getCurWave() = 3"}));
}

TEST_F(Level2, BossDeadBeforeWaveThreeIsNoWin) {
  // A boss index dead in another wave (here: a stray object given index 32) wins nothing.
  t.state().call("addMonster", {400201, 32, 500, 100, 0});
  // The battle is still in wave 1, so the dead index alone must not satisfy the win rule.
  t.battle().kill(32);
  EXPECT_EQ(t.battle().outcome(), sim::Outcome::Running);
  EXPECT_TRUE(t.trace().has("> checkBtResult() = 0"));
}

TEST_F(Level2, PlaysAutomaticallyToAWinTheSameWayForTheSameSeed) {
  t.battle().autoPlay(600000);
  EXPECT_EQ(t.battle().outcome(), sim::Outcome::Win);
  // The boss's death ends it, wherever it falls among the five of wave 3.
  EXPECT_GE(t.battle().kills(), 5 + 1);
  // Waves 1 and 2 give 5 counted kills, and wave 3 adds between 1, the boss first, and 5, the boss
  // last.
  EXPECT_LE(t.battle().kills(), 5 + 5);
  ASSERT_FALSE(t.battle().timeline().empty());
  EXPECT_EQ(t.battle().timeline().back().text,
            "kill " + std::to_string(t.battle().kills()) + ": object 32 (400202)");
  TestSession again;
  ASSERT_TRUE(again.battle().startLevel("copy/copy_10021"));
  again.battle().autoPlay(600000);
  // Compares the whole trace, so one differing call or a changed order fails even if both plays
  // win.
  EXPECT_EQ(again.lines(), t.lines());
}

// Uses no fixture, because the fixture would already have started the level once.
TEST(Level2Replay, SecondPlayStartsAfresh) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10021"));
  // Leaves the first play in the middle of wave 2 with 3 kills, so a wave or a count that was
  // carried over would show.
  for (int i : {1, 2, 14})
    b.kill(i);
  ASSERT_TRUE(b.startLevel("copy/copy_10021"));
  EXPECT_EQ(b.wave(), 1);
  EXPECT_EQ(b.kills(), 0);
  // The level file is loaded anew for the second play, not reused from the first.
  EXPECT_EQ(t.count("> load(\"copy/copy_10021\") = true"), 2u);
  b.kill(1);
  EXPECT_EQ(b.wave(), 1);
  b.kill(2);
  EXPECT_EQ(b.wave(), 2);
}

// Every placed row, in order, with show delay 0 and nothing else between them but the boss's
// armour: the level's calls of each newWaveEnemy.
TEST(Level2Rows, EachWaveSpawnsItsRowsInOrder) {
  struct Row {
    int wave, index, type;
    double x, y;
  } rows[] = {{1, 1, 400201, 382, 171},   {1, 2, 400201, 551, 161},   {1, 3, 400203, 124, 275},
              {1, 4, 400203, 223, 273},   {1, 5, 400203, 328, 272},   {1, 6, 400203, 436, 273},
              {1, 7, 400203, 538, 272},   {1, 8, 400203, 644, 272},   {1, 9, 400203, 752, 272},
              {1, 10, 400203, 951, 110},  {1, 11, 400203, 876, 271},  {1, 12, 400203, 951, 23},
              {1, 13, 400203, 951, 205},  {2, 14, 400201, 1307, 159}, {2, 15, 400201, 1389, 189},
              {2, 16, 400201, 1614, 226}, {2, 17, 400203, 1258, 81},  {2, 18, 400203, 1377, 82},
              {2, 19, 400203, 1502, 85},  {2, 20, 400203, 1647, 80},  {2, 21, 400203, 1785, 85},
              {2, 22, 400203, 1871, 193}, {2, 23, 400203, 1769, 266}, {2, 24, 400203, 1640, 269},
              {2, 25, 400203, 1499, 266}, {2, 26, 400203, 1373, 271}, {2, 27, 400203, 1247, 271},
              {3, 28, 400201, 1348, 141}, {3, 29, 400201, 1296, 222}, {3, 30, 400201, 1689, 207},
              {3, 31, 400201, 1700, 174}, {3, 32, 400202, 1340, 200}};
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("copy/copy_10021"));
  // The fewest kills that bring on wave 3, so that all three waves have spawned their rows.
  for (int i : {1, 2, 14, 15, 16})
    b.kill(i);
  ASSERT_EQ(b.wave(), 3);
  std::vector<std::vector<std::string>> calls;  // per wave, the calls that spawn or change objects
  bool inWave = false;
  // A line that begins with "> " is a call into the script; the others are host calls made by it.
  // `newWaveEnemy` opens a new list, any other script call closes it, and the `getCurWave`
  // questions are left out because they change nothing.
  for (const std::string& l : t.lines()) {
    if (l == "> newWaveEnemy()") {
      calls.emplace_back();
      inWave = true;
    } else if (l.rfind("> ", 0) == 0) {
      inWave = false;
    } else if (inWave && l.rfind("getCurWave", 0) != 0) {
      calls.back().push_back(l);
    }
  }
  std::vector<std::vector<std::string>> expected(3);
  for (const Row& r : rows) {
    expected[r.wave - 1].push_back("addMonster(" + std::to_string(r.type) + ", " +
                                   std::to_string(r.index) + ", " + runtime::formatNumber(r.x) +
                                   ", " + runtime::formatNumber(r.y) + ", 0)");
  }
  // The boss's buff must come after its own row, the last one of wave 3.
  expected[2].push_back("addBuff2Obj(32, 10100)");
  // Equality of the nested lists also catches an extra call, a missing one and a fourth
  // `newWaveEnemy`.
  EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace arpg::test
