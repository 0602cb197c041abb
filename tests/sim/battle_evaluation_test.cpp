// Evaluation after deaths, wave changes, results and the index rules of the stand-in battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;
using script::copy::boundMap;

// First argument of both addEventCheck and removeEventCheck; the timer callback must pass the same
// pair, kTimer and 3, to take its own check away.
constexpr int kTimer = 1;

// What the evaluation callbacks saw, one entry a call.
struct Seen {
  // Shared by all three callbacks, so the order of entries shows which callback ran before which.
  std::vector<std::string> calls;
  // Kill count read inside checkBtResult, one number for each "bt" entry in calls.
  std::vector<double> killsAtBt;
};

// A level of `waves` waves: wave w spawns `perWave` counted monsters (indices w*10+1...) and one
// uncounted prop (w*10+9); each wave ends when the kill count reaches w*perWave; checkBtResult
// always answers null.
void addCountingLevel(runtime::ModuleRegistry& r, Seen* seen, int waves, int perWave) {
  // The lambda copies the pointer, not the Seen, so the Seen must outlive the session. The tests
  // declare it before their TestSession for that reason.
  r.add("test/count", [=](State& s) {
    s.unload("test/count");
    s.require("copy/copy_00");
    s.setGlobal("map_res_1", "BG_senlin01");
    defineAction(s, "loadConfig", [&s, waves] { boundMap(s).setTotalWave(waves); });
    defineAction(s, "newWaveEnemy", [&s, perWave] {
      auto& m = boundMap(s);
      double w = m.getCurWave();
      // With perWave 3, wave 2 gets 21, 22 and 23 beside the prop 29. perWave has to stay below 9,
      // or the last monster would take the prop's index.
      for (int i = 1; i <= perWave; ++i)
        m.addMonster(400201, w * 10 + i, 400 + i, 100, 0);
      // The type makes the difference: 400203 stays out of the alive and kill counts, while 400201
      // goes into both.
      m.addMonster(400203, w * 10 + 9, 300, 100, 0);
    });
    // Receives the index of the dead object first and the index of its killer second.
    s.define("monsterBeKilled", [seen](State&, Args a) {
      seen->calls.push_back("killed " + std::to_string(int(a[0].number())) + " by " +
                            std::to_string(int(a[1].number())));
      return ValueList();
    });
    // Answers 0 whatever the count, so progress in these levels rests on checkWaveResult alone.
    s.define("checkBtResult", [seen](State& st, Args) {
      seen->calls.push_back("bt");
      seen->killsAtBt.push_back(boundMap(st).getKillCount());
      return ValueList(0);
    });
    s.define("checkWaveResult", [seen, perWave](State& st, Args) {
      seen->calls.push_back("wave");
      auto& m = boundMap(st);
      // The kill count runs on through the whole battle, so the threshold grows with the wave:
      // with perWave 3, wave 1 ends at 3 kills and wave 2 at 6.
      return ValueList(m.getKillCount() >= m.getCurWave() * perWave);
    });
  });
}

// Two monsters die in one call, yet each death must be counted and evaluated before the next one
// is counted.
TEST(BattleEvaluation, OneBlowThatKillsTwoGivesTwoEvaluationsInTurn) {
  Seen seen;
  TestSession t([&](runtime::ModuleRegistry& r) { addCountingLevel(r, &seen, 2, 3); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/count"));
  b.kill(11);
  b.killTogether({12, 13});
  // If both deaths were counted before the first of them was evaluated, this would read 1, 3, 3.
  EXPECT_EQ(seen.killsAtBt, (std::vector<double>{1, 2, 3}));
  const std::string killer = std::to_string(sim::BattleHost::kPlayerIndex);
  // The order within one evaluation is fixed: the death is told first, then checkBtResult is
  // asked, then checkWaveResult.
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"killed 11 by " + killer, "bt", "wave",
                                                  "killed 12 by " + killer, "bt", "wave",
                                                  "killed 13 by " + killer, "bt", "wave"}));
  EXPECT_EQ(b.wave(), 2);  // the third death ended wave 1
}

TEST(BattleEvaluation, UncountedDeathsStartNoEvaluationAndStayOutOfCounts) {
  Seen seen;
  TestSession t([&](runtime::ModuleRegistry& r) { addCountingLevel(r, &seen, 1, 2); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/count"));
  // Monsters 11 and 12 are counted; the prop 19 stands on the field but is left out.
  EXPECT_EQ(t.state().call("getAliveCount", {}).first().number(), 2);
  b.kill(19);
  EXPECT_TRUE(seen.calls.empty());
  EXPECT_EQ(b.kills(), 0);
  // The prop really is dead. Only the counting and the callbacks pass it by.
  EXPECT_FALSE(t.state().call("isObjAlive", {19}).first().truthy());
}

// With one monster a wave, the first kill meets 1 >= 1 and opens wave 2; the second meets 2 >= 2,
// and as no third wave exists the battle is won.
TEST(BattleEvaluation, LastWaveOverWinsAlthoughCheckBtResultNeverDoes) {
  Seen seen;
  TestSession t([&](runtime::ModuleRegistry& r) { addCountingLevel(r, &seen, 2, 1); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/count"));
  b.kill(11);
  EXPECT_EQ(b.wave(), 2);
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  b.kill(21);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
  // Taken after the win, so that neither the five seconds nor the late death below may add an
  // entry.
  std::size_t callsAtEnd = seen.calls.size();
  b.advance(5000);
  b.kill(29);
  EXPECT_EQ(seen.calls.size(), callsAtEnd);  // nothing is called after the end
}

// checkBtResult answers 2 after the first kill and 4 after the second. Neither may end the battle,
// and both must still let checkWaveResult be asked, which the counter proves.
TEST(BattleEvaluation, OnlyAWinFromCheckBtResultEndsTheBattle) {
  int waveChecks = 0;
  TestSession t([&](runtime::ModuleRegistry& r) {
    r.add("test/codes", [&waveChecks](State& s) {
      s.unload("test/codes");
      s.require("copy/copy_00");
      defineAction(s, "loadConfig", [&s] { boundMap(s).setTotalWave(1); });
      defineAction(s, "newWaveEnemy", [&s] {
        for (int i = 1; i <= 3; ++i)
          boundMap(s).addMonster(400201, i, 400, 100, 0);
      });
      // lose, then time_over: codes that belong to setBtResult, not to this callback
      s.define("checkBtResult",
               [](State& st, Args) { return ValueList(boundMap(st).getKillCount() == 1 ? 2 : 4); });
      // Always false, so the wave stays open and an end of the battle could come only from the
      // answer of checkBtResult.
      s.define("checkWaveResult", [&waveChecks](State&, Args) {
        ++waveChecks;
        return ValueList(false);
      });
    });
  });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/codes"));
  b.kill(1);
  b.kill(2);
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  EXPECT_EQ(waveChecks, 2);
}

TEST(BattleEvaluation, DefeatOfThePlayerEndsLostAndNothingMoreIsCalled) {
  Seen seen;
  TestSession t([&](runtime::ModuleRegistry& r) { addCountingLevel(r, &seen, 2, 2); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/count"));
  // The defeat settles the outcome at once. Monster 11 is a counted one, so its death afterwards
  // would leave entries in seen if evaluation were still running.
  b.defeatPlayer();
  b.kill(11);
  EXPECT_EQ(b.outcome(), sim::Outcome::Lose);
  EXPECT_TRUE(seen.calls.empty());
}

// A wave whose monsters come from a one-shot timer one second in and that ends when none is
// alive does not end before they have come and died.
TEST(BattleEvaluation, WaveFedByATimerWaitsForItsMonsters) {
  TestSession t([&](runtime::ModuleRegistry& r) {
    r.add("test/fed", [](State& s) {
      s.unload("test/fed");
      s.require("copy/copy_00");
      defineAction(s, "loadConfig", [&s] { boundMap(s).setTotalWave(2); });
      defineAction(s, "newWaveEnemy", [&s] {
        auto& m = boundMap(s);
        if (m.getCurWave() == 1)
          m.addMonster(400201, 1, 400, 100, 0);
        // Wave 2 opens with nobody alive, so checkWaveResult would answer true if it were asked
        // before this timer brings the monsters at 1000 ms.
        if (m.getCurWave() == 2)
          m.addEventCheck(kTimer, 3, "_addMonster1", 0, 1000);
      });
      defineAction(s, "_addMonster1", [&s] {
        boundMap(s).addMonster(400201, 2, 500, 100, 0);
        boundMap(s).addMonster(400201, 3, 600, 100, 0);
        // Taking its own check away is what makes the timer one-shot; otherwise the three seconds
        // advanced below could bring monsters 2 and 3 again.
        boundMap(s).removeEventCheck(kTimer, 3);
      });
      s.define("checkBtResult", [](State&, Args) { return ValueList(0); });
      s.define("checkWaveResult",
               [](State& st, Args) { return ValueList(boundMap(st).getAliveCount() <= 0); });
    });
  });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/fed"));
  b.kill(1);
  EXPECT_EQ(b.wave(), 2);
  b.advance(3000);
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  // Monster 3 is still alive, so the alive count is 1 and the wave goes on. Only its death brings
  // the count to 0 and, as this is the last wave, the win.
  b.kill(2);
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  b.kill(3);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
}

TEST(BattleEvaluation, AnIndexGivenToASecondObjectNamesTheNewOne) {
  Seen seen;
  // Five monsters put the end of the wave at five kills, so the two kills made below leave the
  // battle running.
  TestSession t([&](runtime::ModuleRegistry& r) { addCountingLevel(r, &seen, 1, 5); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/count"));
  const sim::BattleObject* first = b.object(11);
  ASSERT_NE(first, nullptr);
  // The number is copied out, because the old object is later found through its slot and no longer
  // through this pointer.
  double firstX = first->x;
  t.state().call("addMonster", {400202, 11, 1500, 150, 0});
  ASSERT_NE(b.object(11), nullptr);
  EXPECT_EQ(b.object(11)->type, 400202);
  EXPECT_EQ(t.state().call("getObjPosX", {11}).first().number(), 1500);
  // The old object plays on: it counts as alive and its death counts as a kill.
  EXPECT_EQ(t.state().call("getAliveCount", {}).first().number(), 6);
  // Index 11 now leads to the new object, so the old one has to be searched for by its index
  // together with its original type.
  std::size_t oldSlot = 0;
  for (std::size_t i = 0; i < b.objects().size(); ++i) {
    if (b.objects()[i].index == 11 && b.objects()[i].type == 400201)
      oldSlot = i;
  }
  EXPECT_EQ(b.objects()[oldSlot].x, firstX);
  b.killAt(oldSlot);  // its death neither erases nor kills the new holder
  EXPECT_EQ(b.kills(), 1);
  EXPECT_EQ(seen.calls.front(), "killed 11 by " + std::to_string(sim::BattleHost::kPlayerIndex));
  ASSERT_NE(b.object(11), nullptr);
  EXPECT_EQ(b.object(11)->type, 400202);
  EXPECT_TRUE(t.state().call("isObjAlive", {11}).first().boolean());
  // Kills the new holder. With both dead the index must answer dead, and the earlier death of the
  // old object must not have been undone.
  b.kill(11);
  EXPECT_TRUE(b.objects()[oldSlot].alive == false);
  EXPECT_FALSE(t.state().call("isObjAlive", {11}).first().truthy());
  EXPECT_EQ(b.kills(), 2);
}

// Indices near and far: small ones are found by position, the others by hash; both must name
// the newest holder and must be forgotten by the next battle.
class IndexHolderTest : public ::testing::TestWithParam<double> {};

TEST_P(IndexHolderTest, NamesTheNewestHolderAndIsForgottenByTheNextBattle) {
  Seen seen;
  TestSession t([&](runtime::ModuleRegistry& r) { addCountingLevel(r, &seen, 1, 1); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/count"));
  double idx = GetParam();
  // The level itself uses 11 and 19, so each tested index must start out free for the checks below
  // to mean anything.
  ASSERT_EQ(b.object(idx), nullptr);
  t.state().call("addMonster", {400201, idx, 700, 150, 0});
  t.state().call("addMonster", {400202, idx, 1500, 150, 0});
  ASSERT_NE(b.object(idx), nullptr);
  EXPECT_EQ(b.object(idx)->type, 400202);
  EXPECT_EQ(t.state().call("getObjPosX", {idx}).first().number(), 1500);
  // Both objects keep the same index number, but only the newest may count as its holder.
  std::size_t holders = 0;
  for (std::size_t slot = 0; slot < b.objects().size(); ++slot) {
    // The parameter is a double while objects are compared by a whole number; 64 bits are needed
    // because 5e9 does not fit in 32.
    if (b.objects()[slot].index == static_cast<std::int64_t>(idx))
      holders += b.holdsIndex(slot) ? 1 : 0;
  }
  EXPECT_EQ(holders, 1u);
  ASSERT_TRUE(b.startLevel("test/count"));
  EXPECT_EQ(b.object(idx), nullptr);
  // Zero, negative and very large indices are all valid, so none of them may leave a line in the
  // log.
  EXPECT_TRUE(t.state().log().lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Indices, IndexHolderTest,
                         ::testing::Values(7.0, 16383.0, 16384.0, 5e9, -2.0, 0.0),
                         [](const auto& p) {
                           // Test names may not contain a minus sign, so it is spelled out: -2
                           // becomes IndexMinus2 and 5e9 becomes Index5000000000.
                           auto whole = static_cast<long long>(p.param);
                           return (whole < 0 ? "IndexMinus" : "Index") +
                                  std::to_string(whole < 0 ? -whole : whole);
                         });

TEST(BattleEvaluation, OperationsOnAbsentObjectsDoNothing) {
  Seen seen;
  TestSession t([&](runtime::ModuleRegistry& r) { addCountingLevel(r, &seen, 1, 1); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/count"));
  auto& s = t.state();
  for (const char* op : {"killMonster", "removeObject", "hideObject", "addBuff2Obj"}) {
    s.call(op, {555, 10100});
  }
  s.call("setObjAttr", {555, 4, 1});
  EXPECT_EQ(s.call("getObjPosX", {555}).first().number(), 0);
  // An index nobody ever held answers alive, while one whose holder died answers dead. A true
  // answer therefore does not prove that the object exists.
  EXPECT_TRUE(s.call("isObjAlive", {555}).first().boolean());
  EXPECT_EQ(b.kills(), 0);
  EXPECT_TRUE(seen.calls.empty());
  EXPECT_TRUE(s.log().lines().empty());
}

// The first battle is won before the delayed monster is added, so the delay is checked in a battle
// that follows a finished one.
TEST(BattleEvaluation, AMonsterShowsUpAfterItsDelayAndIsAliveMeanwhile) {
  Seen seen;
  TestSession t([&](runtime::ModuleRegistry& r) { addCountingLevel(r, &seen, 1, 1); });
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel("test/count"));
  b.kill(11);
  ASSERT_EQ(b.outcome(), sim::Outcome::Win);
  ASSERT_TRUE(b.startLevel("test/count"));
  t.state().call("addMonster", {400201, 50, 700, 100, 3000});
  EXPECT_FALSE(b.object(50)->shown(b.now()));
  EXPECT_TRUE(t.state().call("isObjAlive", {50}).first().boolean());
  // Monster 11 and the delayed 50 make two: a monster counts from the moment it is added, not from
  // when it shows up.
  EXPECT_EQ(t.state().call("getAliveCount", {}).first().number(), 2);
  b.advance(3000);
  EXPECT_TRUE(b.object(50)->shown(b.now()));
  // The automatic player only fights what has shown up.
  b.autoPlay(b.now() + 60000);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
}

// A range of one value must answer that value, and over 3 to 5 both ends have to turn up.
TEST(BattleEvaluation, RandomIntIncludesBothEnds) {
  TestSession t;
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10021"));
  auto& s = t.state();
  EXPECT_EQ(s.call("getRandomInt", {1, 1}).first().number(), 1);
  bool low = false, high = false;
  // With three equally likely values, the chance that 200 draws miss one of the ends is about 2 *
  // (2/3)^200, which is practically zero.
  for (int i = 0; i < 200; ++i) {
    double v = s.call("getRandomInt", {3, 5}).first().number();
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 5);
    low |= v == 3;
    high |= v == 5;
  }
  EXPECT_TRUE(low && high);
}

}  // namespace
}  // namespace arpg::test
