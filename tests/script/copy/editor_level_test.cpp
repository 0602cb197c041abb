// The editor-made level form on small levels made for the test.
#include "script/copy/editor_level.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using script::copy::Delayed;
using script::copy::EditorLevel;
using script::copy::EditorLevelRun;
using script::copy::Placed;
using script::copy::WaveEnd;
using script::copy::WaveRecord;
using script::copy::WinRule;

// A placed monster that is to be turned toward the player when it spawns, as object 3 of
// `makeLevel` is.
Placed facing(int type, int index, double x, double y) {
  Placed p{type, index, x, y};
  p.facePlayer = true;
  return p;
}

// Two waves: wave 1 places one monster and two delayed spawns (one turned toward the player);
// wave 2 brings its boss, index 9, only by a delayed spawn three seconds in.
EditorLevel makeLevel(int number) {
  EditorLevel l;
  l.number = number;
  l.background = "BG_senlin01";
  l.monsterIds = {499901, 499902};
  l.monsterNum = {3, 1, 0};
  l.mapRight = 3200;
  l.mapTop = 320;
  l.playerX = 600;
  l.playerY = 240;
  l.definesNum123 = true;
  l.waves = {
      WaveRecord{1,
                 1,
                 1100,
                 {Placed{499901, 1, 800, 100}, Delayed{1, 2000, Placed{499901, 2, 1091, 102}},
                  Delayed{2, 4000, facing(499901, 3, 506, 196)}},
                 WaveEnd{WaveEnd::Kind::Kills, 1}},
      WaveRecord{1000,
                 1100,
                 2200,
                 {Delayed{3, 3000, Placed{499902, 9, 1500, 150}}},
                 WaveEnd{WaveEnd::Kind::BossDead, 9}}};
  l.win.kind = WinRule::Kind::BossesDead;
  l.win.bosses = {9};
  l.win.wave = 2;
  return l;
}

// Registers the module that runs `level` at its load path, as a level file's slot does; the test
// keeps the level alive and may change it before the level starts.
std::function<void(runtime::ModuleRegistry&)> levelModule(const EditorLevel& level) {
  // The level is held by reference, and its number is read when the registry runs this function.
  // The rest is seen as it stands when the level starts.
  return [&level](runtime::ModuleRegistry& r) {
    // An aliasing pointer built on an empty owner: it points at the level but owns nothing and
    // never deletes it. The level must therefore outlive the session that holds the module.
    std::shared_ptr<const EditorLevel> held(std::shared_ptr<const EditorLevel>{}, &level);
    std::string path = script::copy::levelPath(level.number);
    r.add(path, [held, path](runtime::State& s) { script::copy::runLevelModule(s, held, path); });
  };
}

struct EditorLevelTest : ::testing::Test {
  EditorLevelTest() : level(makeLevel(199)), t(levelModule(level)) {}
  // Declared before `t`, so it is built first and destroyed last; the module registered in `t`
  // points at it.
  EditorLevel level;
  TestSession t;
};

TEST_F(EditorLevelTest, DelayedSpawnsFireOnceAndJoinTheCurrentWave) {
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel(script::copy::levelPath(199)));
  EXPECT_TRUE(t.trace().has("addEventCheck(1, 1, \"_copyAddMonster1\", 0, 2000)"));
  b.kill(1);  // wave 1 is over before its delayed spawns came
  ASSERT_EQ(b.wave(), 2);
  // Both delays run from the start of wave 1 at time 0 and are not dropped when the wave changes:
  // object 2 comes at 2000, object 3 at 4000.
  b.advance(2000);
  ASSERT_NE(b.object(2), nullptr);
  b.advance(2000);
  ASSERT_NE(b.object(3), nullptr);
  // Turned toward the player, who stands right of it.
  EXPECT_TRUE(t.trace().has("setObjAttr(3, 4, 1)"));
  // The player starts at x 600 and object 3 spawns at x 506, so it must look right, which is
  // direction 1.
  EXPECT_EQ(b.object(3)->dir, 1);
  // Long enough for either event to come round again if it repeated; the counts below must stay at
  // one.
  b.advance(10000);
  EXPECT_EQ(t.count("> _copyAddMonster1()"), 1u);
  EXPECT_EQ(t.count("> _copyAddMonster2()"), 1u);
}

TEST_F(EditorLevelTest, BossThatComesLaterIsNotTakenForDead) {
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel(script::copy::levelPath(199)));
  b.kill(1);
  ASSERT_EQ(b.wave(), 2);
  b.advance(1000);
  b.kill(2);  // a death while the boss has not come yet
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  // Together with the 1000 above this makes the 3000 of the boss's delay, as wave 2 began at time
  // 0 with the kill of object 1.
  b.advance(2000);
  ASSERT_NE(b.object(9), nullptr);
  b.kill(9);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
}

TEST_F(EditorLevelTest, PreludeCountersStartAfreshAtEveryRun) {
  std::vector<int> drawn;
  // Set after the session was built, yet it takes effect, because the module refers to this very
  // level and not to a copy.
  level.onLoad = [&drawn](EditorLevelRun& run) {
    drawn.push_back(run.getMonsterIdx());
    drawn.push_back(run.getMonsterIdx());
  };
  auto& b = t.battle();
  for (int play = 0; play < 2; ++play) {
    ASSERT_TRUE(b.startLevel(script::copy::levelPath(199)));
    EXPECT_EQ(t.state().call("_num123", {}).first().number(), 101);
    EXPECT_EQ(t.state().call("_num123", {}).first().number(), 102);
  }
  // Two draws per play. A counter carried over would give 10003 and 10004 in the second pair.
  EXPECT_EQ(drawn, (std::vector<int>{10001, 10002, 10001, 10002}));
}

// The wanted place is the player's position plus the offset, then held within 1 and the given
// bounds. In the first case 3000 + 554 = 3554 becomes 3200 and 240 + 160 = 400 becomes 320; in the
// second -454 and -60 both become 1.
TEST_F(EditorLevelTest, LookAtPlayerAndRelativeSpawnFollowThePlayer) {
  struct Case {
    double playerX, playerY, dx, dy;
    double x, y;
  } cases[] = {{3000, 240, 554, 160, 3200, 320},  // held within the bounds
               {100, 100, -554, -160, 1, 1},      // never below 1
               {600, 100, 100, 50, 700, 150}};
  // The indexes begin at 501, clear of the level's own 1, 2, 3 and 9.
  int idx = 500;
  ASSERT_TRUE(t.battle().startLevel(script::copy::levelPath(199)));
  EditorLevelRun run(t.state(), std::make_shared<const EditorLevel>(level));
  for (const Case& c : cases) {
    t.battle().movePlayer(c.playerX, c.playerY);
    run.addMonsterRelativeToPlayer(499901, ++idx, c.dx, c.dy, 320, 3200);
    ASSERT_NE(t.battle().object(idx), nullptr);
    EXPECT_EQ(t.battle().object(idx)->x, c.x);
    EXPECT_EQ(t.battle().object(idx)->y, c.y);
  }
  // Monster 1 stands at x 800. Only a player strictly to the right of it gives 1; the same x
  // counts as left.
  t.battle().movePlayer(800, 100);
  EXPECT_EQ(run.getLookAtPlayerDir(1), -1);  // same x as the player
  t.battle().movePlayer(801, 100);
  EXPECT_EQ(run.getLookAtPlayerDir(1), 1);
  t.battle().movePlayer(799, 100);
  EXPECT_EQ(run.getLookAtPlayerDir(1), -1);
}

// A run's attack orders, heard by a script listener of the test's own.
struct LevelOrders : EditorLevelTest {
  // `run` is a member, so it is already built when this body starts the level.
  LevelOrders() {
    EXPECT_TRUE(t.battle().startLevel(script::copy::levelPath(199)));
    // Two entries, so one `act` sends two orders, for 3 and then for 4.
    deed.orders = {3, 4};
  }
  // Puts the C++ callback behind a script function, since the listener is handed over as a script
  // value. Calling this again replaces the earlier listener: the test that calls it three times
  // expects four records a round, not a growing number.
  void listen(std::function<void(const runtime::TablePtr&)> heard) {
    t.state().define("heard", [heard](runtime::State&, runtime::Args a) -> runtime::ValueList {
      heard(a[0].table());
      return {};
    });
    t.state().call("addEventListener", {"copy", "atk", 1, t.state().global("heard")});
  }
  // Writes the fields in their stored order with a blank after each, so the expected texts end in
  // a blank and also fix the field order.
  static std::string fields(const runtime::TablePtr& order) {
    std::string out;
    for (const auto& e : order->entries())
      out += runtime::toText(e.key) + "=" + runtime::toText(e.value) + " ";
    return out;
  }
  script::copy::Deed deed;
  EditorLevelRun run{t.state(), std::make_shared<const EditorLevel>(level)};
};

TEST_F(LevelOrders, AListenerThatKeepsTheOrdersKeepsARecordOfEach) {
  std::vector<runtime::TablePtr> kept;
  listen([&kept](const runtime::TablePtr& order) { kept.push_back(order); });
  run.act(deed);
  run.act(deed);
  ASSERT_EQ(kept.size(), 4u);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // The orders arrive as 3, 4, 3, 4, so an even position holds 3.
    EXPECT_EQ(fields(kept[i]), std::string("skillIdx=0 idx=") + (i % 2 ? "4" : "3") +
                                   " eventGroup=copy eventType=atk ");
    // Compares the tables themselves, not their contents: a single record refilled for each order
    // would show up here as equal pointers.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NE(kept[i], kept[j]);
  }
}

TEST_F(LevelOrders, WhatAListenerWritesIntoAnOrderIsNotInTheNext) {
  std::vector<std::string> heard;
  using Change = std::function<void(const runtime::TablePtr&)>;
  // The changes add a field, overwrite existing ones and clear one, as each could leak into a
  // reused record in its own way.
  const Change changes[] = {
      [](const runtime::TablePtr& order) { order->set("seen", true); },
      [](const runtime::TablePtr& order) {
        order->set("skillIdx", 7);
        order->set("eventType", "move");
        order->set("idx", "x");
      },
      [](const runtime::TablePtr& order) { order->set("idx", runtime::Value()); },
  };
  std::vector<std::string> expected;
  for (const Change& change : changes) {
    listen([&heard, change](const runtime::TablePtr& order) {
      // Taken down before the change, so the text shows the order as it arrived.
      heard.push_back(fields(order));
      change(order);
    });
    // Two calls, so a change could be caught both between the orders of one `act` and from one
    // `act` to the next.
    run.act(deed);
    run.act(deed);
    for (int k = 0; k < 2; ++k) {
      expected.push_back("skillIdx=0 idx=3 eventGroup=copy eventType=atk ");
      expected.push_back("skillIdx=0 idx=4 eventGroup=copy eventType=atk ");
    }
  }
  EXPECT_EQ(heard, expected);
}

TEST_F(LevelOrders, GoToTheDispatchEventThatTheStateHoldsNow) {
  std::vector<std::string> calls;
  // Defined after `run` was built, so the test fails if a run keeps the function it found at the
  // start.
  t.state().define("dispatchEvent", [&calls](runtime::State&, runtime::Args a) {
    calls.push_back(runtime::toText(a[0]) + " " + runtime::toText(a[1]) + " " +
                    fields(a[2].table()));
    return runtime::ValueList();
  });
  run.act(deed);
  // The records have no `eventGroup` or `eventType` yet, though listeners do see them: a run does
  // not put them in before it calls `dispatchEvent`.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"copy atk skillIdx=0 idx=3 ", "copy atk skillIdx=0 idx=4 "}));
  // None: the call by name fails as it would.
  t.state().setGlobal("dispatchEvent", runtime::Value());
  try {
    run.act(deed);
    ADD_FAILURE() << "an order without a dispatchEvent went nowhere";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "attempt to call global 'dispatchEvent' (not a function)");
  }
}

TEST(EditorLevelRules, WinOnAnExactKillCountSeesEveryCount) {
  EditorLevel l = makeLevel(198);
  // The wave would end at 10 kills and the win asks for exactly 9 in wave 1, so the win has to be
  // noticed before the tenth kill counts.
  l.waves = {WaveRecord{1, 1, 1100, {}, WaveEnd{WaveEnd::Kind::Kills, 10}}};
  for (int i = 1; i <= 12; ++i)
    l.waves[0].steps.push_back(Placed{499901, i, 100.0 + i, 100});
  l.win = WinRule{WinRule::Kind::KillCountIs, {}, WinRule::WaveTest::Equal, 1, 9};
  TestSession t(levelModule(l));
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel(script::copy::levelPath(198)));
  for (int i = 1; i <= 7; ++i)
    b.kill(i);
  // Starts from 7 kills. A check made only after the whole blow would see 10 and miss the 9.
  b.killTogether({8, 9, 10});  // one blow, but the ninth kill is seen on its own
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
  EXPECT_EQ(b.kills(), 9);
}

TEST(EditorLevelRules, TwoBossesEachTestedWithTheWave) {
  EditorLevel l = makeLevel(197);
  l.waves = {WaveRecord{1,
                        1,
                        1100,
                        {Placed{499902, 11, 500, 100}, Placed{499902, 12, 600, 100}},
                        WaveEnd{WaveEnd::Kind::Never, 0}}};
  l.win = WinRule{WinRule::Kind::BossesDead, {11, 12}, WinRule::WaveTest::AtLeast, 1, 0};
  TestSession t(levelModule(l));
  auto& b = t.battle();
  ASSERT_TRUE(b.startLevel(script::copy::levelPath(197)));
  b.kill(12);
  EXPECT_EQ(b.outcome(), sim::Outcome::Running);
  b.kill(11);
  EXPECT_EQ(b.outcome(), sim::Outcome::Win);
}

}  // namespace
}  // namespace arpg::test
