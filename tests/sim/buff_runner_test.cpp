#include "sim/buff_runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "host/host_classes.hpp"
#include "runtime/state.hpp"
#include "script/buff/buff_api.hpp"
#include "script/buff/buff_modules.hpp"
#include "script/copy/copy_modules.hpp"
#include "script/copy/level_api.hpp"
#include "sim/battle_host.hpp"

namespace arpg::sim {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

// Indices of the two monsters. They show up as 5 and 6 in the expected trace and log lines, so
// those texts have to change along with them.
constexpr double kBoss = 5, kMinion = 6;
constexpr double kMonsterType = 499001;

// A level of two waves: wave 1 spawns the boss and a minion and armours the boss; it never ends
// by itself. Buff 777 is always refused; buff 888 ticks every 500 ms while it lasts 2 s.
const runtime::ModuleRegistry& testModules() {
  // Built once on first use and kept until the program ends, so it outlives the State of each
  // test.
  static const runtime::ModuleRegistry registry = [] {
    runtime::ModuleRegistry r;
    // These two calls supply the base modules that the test modules require, such as copy/copy_0
    // and buff/buff_0.
    script::copy::registerModules(r);
    script::buff::registerModules(r);
    r.add("test/level", [](State& s) {
      s.unload("test/level");
      s.require("copy/copy_0");
      s.define("loadConfig", [](State& st, Args) -> ValueList {
        host::MapHost& map = script::copy::boundMap(st);
        map.setTotalWave(2);
        map.setMapRange(1, 2000, 1, 300);
        map.setWaveRange(1, 1, 1, 2000);
        map.setPlayerPos(100, 150);
        return {};
      });
      s.define("newWaveEnemy", [](State& st, Args) -> ValueList {
        host::MapHost& map = script::copy::boundMap(st);
        // The function also serves wave 2, which must stay empty so that indices 5 and 6 are not
        // given out again.
        if (map.getCurWave() != 1)
          return {};
        map.addMonster(kMonsterType, kBoss, 900, 150, 0);
        map.addMonster(kMonsterType, kMinion, 950, 150, 0);
        // Comes after the boss is added, since a buff needs an existing carrier.
        map.addBuff2Obj(kBoss, 10100);
        return {};
      });
      s.define("checkBtResult", [](State&, Args) { return ValueList(Value(0)); });
      // Never true, so killing the boss or the minion cannot end the wave in the middle of a test.
      s.define("checkWaveResult", [](State&, Args) { return ValueList(Value(false)); });
    });
    r.add("buff/buff_777", [](State& s) {
      s.unload("buff/buff_777");
      s.require("buff/buff_0");
      // The number 1 is refused, whereas the boolean true of buffs 888 and 889 is accepted:
      // consent has to be true itself, not merely a value that looks like it.
      s.define("confirmAdd_777", [](State&, Args) { return ValueList(Value(1)); });
      s.define("beginBuff_777", [](State&, Args) { return ValueList(); });
    });
    r.add("buff/buff_888", [](State& s) {
      s.unload("buff/buff_888");
      s.require("buff/buff_0");
      s.define("confirmAdd_888", [](State&, Args) { return ValueList(Value(true)); });
      s.define("beginBuff_888", [](State& st, Args) {
        // Gives the buff that bfLazyInit bound just before the callback, so the callback needs no
        // arguments to find its carrier.
        host::BuffHost& b = script::buff::boundBuff(st);
        b.setBuffTime(2000);
        // The pair 1, 1 identifies the event, the name is the function to call and 500 is the
        // period in milliseconds.
        b.addEvent(1, 1, "tick_888", 500);
        return ValueList();
      });
      s.define("tick_888", [](State& st, Args) {
        script::buff::boundBuff(st).damageObjSelf(10);
        return ValueList();
      });
      s.define("endBuff_888", [](State&, Args) { return ValueList(); });
    });
    // Buff 889: two events of one period; the first removes itself when it fires.
    r.add("buff/buff_889", [](State& s) {
      s.unload("buff/buff_889");
      s.require("buff/buff_0");
      s.define("confirmAdd_889", [](State&, Args) { return ValueList(Value(true)); });
      // Sets no duration, unlike buff 888; its events still run over the whole 1500 ms that the
      // test plays.
      s.define("beginBuff_889", [](State& st, Args) {
        host::BuffHost& b = script::buff::boundBuff(st);
        b.addEvent(1, 1, "once_889", 500);
        b.addEvent(1, 2, "tick_889", 500);
        return ValueList();
      });
      s.define("once_889", [](State& st, Args) {
        // Runs while the events of this update are still being worked through. Event 2 is due at
        // the same moment and must not be skipped when this one disappears.
        script::buff::boundBuff(st).removeEvent(1, 1);
        return ValueList();
      });
      // Does nothing, because the test only counts its trace lines.
      s.define("tick_889", [](State&, Args) { return ValueList(); });
    });
    return r;
  }();
  return registry;
}

struct BuffRunnerTest : ::testing::Test {
  // The order matters: the trace is switched on and both host hooks are set before the level
  // starts, because the level scripts reach the map and the buffs through those hooks while it is
  // starting.
  BuffRunnerTest() : state(testModules()), battle(state, trace) {
    trace.enable(true);
    auto& classes = state.service<host::HostClasses>();
    classes.mapHostInstance = [this]() -> host::MapHost* { return &battle; };
    classes.buffHostInstance = [this](double objIdx, double buffId) {
      return battle.buffs().instance(objIdx, buffId);
    };
    battle.startLevel("test/level");
  }
  // Answers null once the buff has ended, so a test that wants to look at an ended buff has to
  // take the pointer beforehand.
  const StandInBuff* armour(double idx = kBoss) const { return battle.buffs().find(idx, 10100); }
  // The trace from the first line equal to `from` on, for the lines that follow it.
  std::vector<std::string> after(const std::string& from, std::size_t count) const {
    // A missing line gives an empty result, and a trace that stops early gives a shorter one;
    // either way the comparison in the test fails.
    std::size_t at = trace.find(from);
    if (at == std::string::npos)
      return {};
    std::vector<std::string> out;
    for (std::size_t i = at + 1; i < trace.lines().size() && out.size() < count; ++i) {
      out.push_back(trace.lines()[i]);
    }
    return out;
  }

  // The battle is built from the other two, so it is declared last: members are constructed in
  // this order and destroyed in reverse.
  Trace trace;
  State state;
  BattleHost battle;
};

TEST_F(BuffRunnerTest, PuttingSuperArmourBindsConfirmsAndBeginsInOrder) {
  // The buff is bound twice, once before the consent is asked and once before it begins, so each
  // callback finds the right buff.
  std::vector<std::string> expected = {"> load(\"buff/buff_10100\") = true",
                                       "> bfLazyInit(5, 10100)",
                                       "> confirmAdd_10100() = true",
                                       "> bfLazyInit(5, 10100)",
                                       "> beginBuff_10100()",
                                       "setBuffTime(600000)",
                                       "setArmorValue(10000)",
                                       "showArmorEffect(true)"};
  EXPECT_EQ(after("addBuff2Obj(5, 10100)", expected.size()), expected);
  ASSERT_NE(armour(), nullptr);
  EXPECT_TRUE(armour()->active());
  EXPECT_EQ(armour()->armour(), 10000);
  EXPECT_TRUE(armour()->armourShown());
  // The battle clock stood at 0 when the buff began, so its end equals its duration.
  EXPECT_EQ(armour()->endsAt(), 600000);
  EXPECT_TRUE(state.log().lines().empty());
}

// Consent is asked again, but an existing buff is then reloaded instead of begun.
TEST_F(BuffRunnerTest, PuttingItAgainReloadsAndKeepsTheArmourAndTheTime) {
  battle.advance(1000);
  trace.clear();
  battle.addBuff2Obj(kBoss, 10100);
  std::vector<std::string> expected = {
      "addBuff2Obj(5, 10100)",  "> load(\"buff/buff_10100\") = true",
      "> bfLazyInit(5, 10100)", "> confirmAdd_10100() = true",
      "> bfLazyInit(5, 10100)", "> reloadBuff_10100()"};
  EXPECT_EQ(trace.lines(), expected);
  EXPECT_EQ(armour()->armour(), 10000);
  EXPECT_TRUE(armour()->armourShown());
  // Added again at 1000 ms, the buff still ends at 600000 and not at 601000.
  EXPECT_EQ(armour()->endsAt(), 600000);
}

TEST_F(BuffRunnerTest, ItEndsWhenItsTimeIsUp) {
  // Stops exactly one step before the end, so that the single step below is the one that ends the
  // buff.
  battle.advance(600000 - BattleHost::kStepMs);
  EXPECT_FALSE(trace.has("> endBuff_10100()"));
  const StandInBuff* b = armour();
  battle.step();
  std::vector<std::string> expected = {"> bfLazyInit(5, 10100)", "> endBuff_10100()",
                                       "setArmorValue(0)", "showArmorEffect(false)"};
  // Guards the next line, which goes back four entries from the end of the trace.
  ASSERT_GE(trace.lines().size(), 4u);
  EXPECT_EQ(std::vector<std::string>(trace.lines().end() - 4, trace.lines().end()), expected);
  EXPECT_EQ(armour(), nullptr);
  EXPECT_TRUE(b->gone());
  EXPECT_EQ(b->armour(), 0);
  EXPECT_FALSE(b->armourShown());
}

// Neither a death nor a removal ends a buff by itself; the next step does. The boss covers the
// first case and the minion the second.
TEST_F(BuffRunnerTest, ItEndsAtTheNextUpdateWhenItsCarrierDiesOrIsRemoved) {
  const StandInBuff* b = armour();
  battle.kill(kBoss);
  EXPECT_FALSE(trace.has("> endBuff_10100()"));
  battle.step();
  EXPECT_TRUE(trace.has("> endBuff_10100()"));
  EXPECT_TRUE(b->gone());
  EXPECT_EQ(b->armour(), 0);

  battle.addBuff2Obj(kMinion, 10100);
  const StandInBuff* m = armour(kMinion);
  ASSERT_NE(m, nullptr);
  // Drops the boss's endBuff line, which would otherwise satisfy the check for the minion.
  trace.clear();
  battle.removeObject(kMinion);
  battle.step();
  // The buff is bound under index 6 although that object has already been removed, so its end
  // callback still has a buff to work on.
  EXPECT_TRUE(trace.has("> bfLazyInit(6, 10100)"));
  EXPECT_TRUE(trace.has("> endBuff_10100()"));
  EXPECT_TRUE(m->gone());
  // Once over, it is not ended a second time.
  trace.clear();
  battle.advance(1000);
  EXPECT_FALSE(trace.has("> endBuff_10100()"));
}

TEST_F(BuffRunnerTest, ABuffWithoutAModuleIsTheHostsOwnData) {
  trace.clear();
  battle.addBuff2Obj(kMinion, 201);
  battle.addBuff2Player(202);
  std::vector<std::string> expected = {"addBuff2Obj(6, 201)", "addBuff2Player(202)"};
  EXPECT_EQ(trace.lines(), expected);
  // The player's own list takes the number even though no script answers for it.
  EXPECT_EQ(battle.playerBuffs(), std::vector<double>{202});
}

TEST_F(BuffRunnerTest, ARefusedBuffIsNotAdded) {
  trace.clear();
  battle.addBuff2Obj(kMinion, 777);
  EXPECT_TRUE(trace.has("> confirmAdd_777() = 1"));
  // The callback exists in the module, so its absence from the trace shows that it was not called.
  EXPECT_FALSE(trace.has("> beginBuff_777()"));
  EXPECT_EQ(battle.buffs().find(kMinion, 777), nullptr);
  // Refused again: still no buff to reload.
  battle.addBuff2Obj(kMinion, 777);
  EXPECT_FALSE(trace.has("> reloadBuff_777()"));
}

TEST_F(BuffRunnerTest, ThePlayerCarriesAScriptedBuffUnderItsIndex) {
  trace.clear();
  battle.addBuff2Player(10100);
  // 1000000 is BattleHost::kPlayerIndex as the trace prints it.
  EXPECT_TRUE(trace.has("> bfLazyInit(1000000, 10100)"));
  EXPECT_TRUE(trace.has("> beginBuff_10100()"));
  ASSERT_NE(armour(BattleHost::kPlayerIndex), nullptr);
  EXPECT_EQ(armour(BattleHost::kPlayerIndex)->armour(), 10000);
}

TEST_F(BuffRunnerTest, BuffEventsFireWhileTheBuffLasts) {
  battle.addBuff2Obj(kMinion, 888);
  const BattleObject* minion = battle.object(kMinion);
  double hp = minion->hp;
  battle.advance(2000);
  // Ticks at 500, 1000, 1500; at 2000 the buff has run out.
  EXPECT_EQ(minion->hp, hp - 30);
  EXPECT_TRUE(trace.has("> endBuff_888()"));
  // Two more periods pass without damage, so the event went away together with the buff.
  battle.advance(1000);
  EXPECT_EQ(minion->hp, hp - 30);
}

TEST_F(BuffRunnerTest, AnEventThatRemovesItselfLetsTheNextOneFire) {
  battle.addBuff2Obj(kMinion, 889);
  battle.advance(500);
  // Counts exact lines, because has() cannot tell one firing from several.
  auto count = [this](const std::string& line) {
    return std::count(trace.lines().begin(), trace.lines().end(), line);
  };
  EXPECT_EQ(count("> once_889()"), 1);
  EXPECT_EQ(count("> tick_889()"), 1);
  // Two further periods, at 1000 and 1500 ms, raise the surviving event from one firing to three.
  battle.advance(1000);
  EXPECT_EQ(count("> once_889()"), 1);
  EXPECT_EQ(count("> tick_889()"), 3);
}

TEST_F(BuffRunnerTest, AHandleKeptPastTheEndReachesABuffThatDoesNothing) {
  const StandInBuff* b = armour();
  battle.kill(kBoss);
  battle.step();
  ASSERT_TRUE(b->gone());
  // `_exBuff` still holds the ended buff: its operations change nothing.
  state.call("bfSetArmorValue", {10000});
  state.call("bfShowArmorEffect", {true});
  EXPECT_EQ(b->armour(), 0);
  EXPECT_FALSE(b->armourShown());
  // Binding it again finds no buff: the callback writes one line and does nothing.
  state.log().clear();
  state.call("bfLazyInit", {kBoss, 10100});
  state.call("beginBuff_10100", {});
  // bfLazyInit finds nothing and stays silent; the single line comes from the callback that then
  // needed a buff.
  ASSERT_EQ(state.log().lines().size(), 1u);
  EXPECT_EQ(state.log().lines()[0], "error in beginBuff_10100: no buff 10100 on object 5");
}

// One step more than in the test before: once the buff is freed, the same operation reports an
// error instead of silently changing nothing.
TEST_F(BuffRunnerTest, AHandleKeptPastTheFreeOfItsBuffAnswersNoBuff) {
  battle.kill(kBoss);
  battle.step();  // ends the buff
  battle.step();  // frees it
  ASSERT_EQ(armour(), nullptr);
  state.log().clear();
  state.call("bfSetArmorValue", {10000});
  ASSERT_EQ(state.log().lines().size(), 1u);
  // Finding the text at position 0 makes this a prefix check, so the rest of the message is left
  // open.
  EXPECT_EQ(state.log().lines()[0].rfind("error in bfSetArmorValue: no buff", 0), 0u)
      << state.log().lines()[0];
}

TEST_F(BuffRunnerTest, ANewBattleDropsTheBuffsOfTheLastWithoutCallbacks) {
  const StandInBuff* b = armour();
  trace.clear();
  battle.startLevel("test/level");
  // The dropped buff can still be read right after the new start, which is also why the new one
  // below must have another address.
  EXPECT_TRUE(b->gone());
  EXPECT_FALSE(trace.has("> endBuff_10100()"));
  ASSERT_NE(armour(), nullptr);
  EXPECT_NE(armour(), b);
  EXPECT_TRUE(armour()->active());
}

// The shared level helper reads its buff rows at call time; the rows it reads must stay alive
// while it reads them.
TEST_F(BuffRunnerTest, TheSharedLevelHelperPutsItsBuffOnThePlayer) {
  state.load("copy/copy_00");
  trace.clear();
  state.call("checkMapState", {"role_qfj_skill1_AddBuff2"});
  state.call("checkMapState", {"no such row"});
  // The one line comes from the first call; a key without a row adds no buff and leaves no trace.
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"addBuff2Player(203)"});
  EXPECT_EQ(battle.playerBuffs(), std::vector<double>{203});
}

}  // namespace
}  // namespace arpg::sim
