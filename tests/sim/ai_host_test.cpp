#include "sim/ai_host.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "host/protocol.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"
#include "test_behaviour.hpp"

namespace arpg::sim {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;
namespace ai = script::ai_obj;
using Seen = testing::TestBehaviour::Seen;

constexpr int kScripted = 990001;  // a monster type that runs the test behaviour

struct Spawn {
  double idx, x, y;
};

// A level of one endless wave on a map 3000 wide; the test says what it spawns.
struct AiHostTest : ::testing::Test {
  AiHostTest() {
    script::registerAllModules(registry);
    behaviour.registerIn(registry);
    registry.add("test/arena", [this](State& s) {
      s.unload("test/arena");
      s.define("loadConfig", [this](State&, Args) -> ValueList {
        battle().setTotalWave(1);
        battle().setMapRange(0, 3000, 0, 320);
        battle().setPlayerPos(500, 100);
        return {};
      });
      s.define("newWaveEnemy", [this](State&, Args) -> ValueList {
        for (const Spawn& sp : spawns)
          battle().addMonster(kScripted, sp.idx, sp.x, sp.y, 0);
        return {};
      });
      s.define("checkWaveResult", [](State&, Args) -> ValueList { return Value(false); });
      s.define("checkBtResult", [](State&, Args) -> ValueList { return Value(0); });
    });
  }
  void start(std::vector<Spawn> list, bool trace = false) {
    spawns = std::move(list);
    SessionOptions options;
    options.trace = trace;
    session = std::make_unique<Session>(registry, options);
    session->ai().assignBehaviour(kScripted, testing::TestBehaviour::kId);
    ASSERT_TRUE(battle().startLevel("test/arena"));
  }
  BattleHost& battle() { return session->battle(); }
  Seen& seen(double idx) { return behaviour.seen[idx]; }

  runtime::ModuleRegistry registry;
  testing::TestBehaviour behaviour;
  std::vector<Spawn> spawns;
  std::unique_ptr<Session> session;
};

TEST_F(AiHostTest, InitOnceThenThinkOnEveryIdleUpdate) {
  start({{5, 800, 100}});
  battle().advance(200);  // four updates
  EXPECT_EQ(seen(5).inits, 1);
  EXPECT_EQ(seen(5).thinks, 4);
  std::set<double> times(seen(5).thinkTimes.begin(), seen(5).thinkTimes.end());
  EXPECT_EQ(times.size(), seen(5).thinkTimes.size());  // never twice in one update
}

// The handle keeps the object of its last binding; once that object is gone a wrapper call
// must be one log line, not a read of freed memory.
TEST_F(AiHostTest, HandleOfARemovedObjectNeverDangles) {
  start({{5, 800, 100}});
  battle().step();
  battle().kill(5);
  battle().step();
  State& s = session->state();
  s.log().clear();
  EXPECT_TRUE(s.call("aiGetTimer", {}).empty());
  EXPECT_EQ(s.log().lines().size(), 1u);
  ASSERT_TRUE(battle().startLevel("test/arena"));  // a new battle clears every AI object
  battle().step();
  s.log().clear();
  battle().startLevel("test/arena");
  EXPECT_TRUE(s.call("aiGetTimer", {}).empty());
  EXPECT_EQ(s.log().lines().size(), 1u);
}

TEST_F(AiHostTest, ThinkWaitsForThePathToEnd) {
  behaviour.plan = [](State& s) {
    double x = ai::funcs::getMyPosX(s);
    ai::funcs::moveTo(s, x + 62.4, 100);  // 0.52 s at the default speed 120
  };
  start({{5, 800, 100}});
  battle().step();
  EXPECT_EQ(seen(5).thinks, 1);
  battle().advance(500);
  EXPECT_EQ(seen(5).thinks, 1);
  EXPECT_EQ(seen(5).frames, 10);
  battle().step();  // the eleventh frame ends the path; the object thinks in the same update
  EXPECT_EQ(seen(5).frames, 11);
  EXPECT_EQ(seen(5).thinks, 2);
  EXPECT_NEAR(battle().object(5)->x, 862.4, 1e-9);
}

TEST_F(AiHostTest, HurtMidPathIsDeliveredAsOneUnitAndEndsThePath) {
  behaviour.plan = [](State& s) { ai::funcs::moveTo(s, 2000, 100); };
  start({{5, 800, 100}}, true);
  battle().advance(200);
  EXPECT_EQ(seen(5).thinks, 1);
  session->trace().clear();
  battle().damage(5, 50);
  EXPECT_TRUE(seen(5).events.empty());  // delivered at the object's next turn
  battle().step();
  EXPECT_EQ(seen(5).events, std::vector<std::string>{"hurt"});
  EXPECT_EQ(seen(5).hurtBy, BattleHost::kPlayerIndex);
  EXPECT_EQ(seen(5).hpAtHurt, 75);
  const Trace& t = session->trace();
  std::size_t at = t.find("> pushEvtData(\"evtType\", \"hurt\")");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(t.lines()[at - 1], "> aiLazyInit(5)");
  EXPECT_EQ(t.lines()[at + 1], "> onEvent_900001()");
  EXPECT_EQ(t.lines()[at + 2], "> popEvtData()");
  // The cleared path ends at the frame of the same update, and the object thinks again.
  EXPECT_EQ(seen(5).thinks, 2);
}

TEST_F(AiHostTest, TimersOfTwoObjectsUnderOneIdAreKeptApart) {
  start({{5, 800, 100}, {6, 900, 100}});
  battle().advance(2000);
  EXPECT_EQ(seen(5).ticks, 1);  // registered at the first update (50 ms): due at 1050 ms
  EXPECT_EQ(seen(6).ticks, 1);
  battle().advance(1000);
  EXPECT_EQ(seen(5).ticks, 2);
  EXPECT_EQ(seen(6).ticks, 2);
}

// The frame skips the pass over an object's timers while none can be due: a timer added later
// that is due before the ones there already, or one due at no time (NaN), must still fire on time.
TEST_F(AiHostTest, ATimerAddedDueBeforeTheOthersStillFiresOnTime) {
  start({{5, 800, 100}});
  battle().advance(100);  // the tick is due at 1050 ms
  State& s = session->state();
  int tocks = 0, nans = 0;
  s.define("_tock", [&tocks](State&, Args) -> ValueList {
    ++tocks;
    return {};
  });
  s.define("_nan", [&nans](State&, Args) -> ValueList {
    ++nans;
    return {};
  });
  host::ObjHost* h = ai::aiLazyInit(s, 5);
  ASSERT_TRUE(h);
  h->aiAddEvent(host::ai_evt_type::kAiTm, 2, "_tock", 200);  // due at 300 ms, then every 200
  battle().advance(150);
  EXPECT_EQ(tocks, 0);
  battle().advance(100);
  EXPECT_EQ(tocks, 1);
  h->aiAddEvent(host::ai_evt_type::kAiTm, 3, "_nan", std::nan(""));
  battle().step();
  EXPECT_EQ(nans, 1);
  // A removed timer fires no more, though it was the first due.
  h->aiRemoveEvent(host::ai_evt_type::kAiTm, 2);
  battle().advance(700);
  EXPECT_EQ(tocks, 1);
  EXPECT_EQ(seen(5).ticks, 1);  // the tick at 1050 ms
}

TEST_F(AiHostTest, RemovalClearsTheObjectAndEndsItsTimers) {
  start({{5, 800, 100}, {6, 900, 100}}, true);
  battle().advance(100);
  battle().kill(5);
  battle().advance(3000);
  EXPECT_EQ(seen(5).clears, 1);
  EXPECT_EQ(seen(5).ticks, 0);
  EXPECT_EQ(seen(6).ticks, 3);
  EXPECT_FALSE(ai::aiStore(session->state()).find(5));
  EXPECT_TRUE(ai::aiStore(session->state()).find(6));
  EXPECT_TRUE(session->trace().has("> doClear_900001()"));
}

TEST_F(AiHostTest, AttackAsksForItsTargetAndIdlesWhenItIsOver) {
  behaviour.plan = [](State& s) {
    ai::funcs::setTarget(s, "minDist");
    ai::funcs::attack(s);
  };
  start({{5, 800, 100}}, true);
  battle().step();
  const Trace& t = session->trace();
  std::size_t attack = t.find("aiAttackObj(0, -1)");
  ASSERT_NE(attack, std::string::npos);
  std::size_t asked = t.find("> pushEvtData(\"evtType\", \"target\")", attack);
  ASSERT_NE(asked, std::string::npos);
  EXPECT_NE(t.find("aiSetTarget(1000000)", asked), std::string::npos);
  battle().advance(550);
  EXPECT_EQ(seen(5).thinks, 1);
  battle().step();  // the attack lasts 600 ms
  EXPECT_EQ(seen(5).thinks, 2);
}

TEST_F(AiHostTest, SpeechActionsAndTurnsGoToTheTrace) {
  behaviour.plan = [](State& s) {
    ai::funcs::talk(s, "hi");
    ai::funcs::moveTo(s, 2000, 100);
  };
  start({{5, 800, 100}}, true);
  battle().advance(100);
  const Trace& t = session->trace();
  EXPECT_TRUE(t.has("aiStoryTalk(0, 0, \"hi\")"));
  EXPECT_TRUE(t.has("aiWander(0, 2)"));
  EXPECT_TRUE(t.has("aiPlayAction(2)"));
  EXPECT_TRUE(t.has("aiChangeDir(1)"));
  EXPECT_TRUE(t.has("> onWander_900001(0.05) = 0"));
  EXPECT_EQ(battle().object(5)->dir, 1);
}

TEST_F(AiHostTest, RefusedWanderEndsThePath) {
  behaviour.plan = [](State& s) { ai::funcs::moveTo(s, 2000, 100); };
  start({{5, 800, 100}});
  battle().advance(100);
  double x = battle().object(5)->x;
  session->ai().setCanWander(5, false);
  battle().step();
  EXPECT_EQ(battle().object(5)->x, x);
  EXPECT_EQ(seen(5).thinks, 2);
}

TEST_F(AiHostTest, ScreenFollowsThePlayerWithinTheMap) {
  start({{5, 800, 100}});
  battle().step();
  AiObject* o = session->ai().instance(5);
  ASSERT_TRUE(o);
  struct Case {
    double playerX, left;
  };
  for (Case c : {Case{2000, 1431}, Case{100, 0}, Case{2950, 1862}}) {
    battle().movePlayer(c.playerX, 100);
    EXPECT_EQ(o->aiScreenLeft(), c.left);
    EXPECT_EQ(o->aiScreenRight(), c.left + BattleHost::kWindowWidth);
  }
  EXPECT_EQ(o->aiMapRangeTop(), 320);
  EXPECT_EQ(o->aiMapRangeBottom(), 0);
}

TEST_F(AiHostTest, TargetRulesPickAmongSides) {
  start({{5, 800, 100}, {6, 700, 100}, {7, 1500, 100}});
  battle().step();
  AiObject* o = session->ai().instance(5);
  EXPECT_EQ(o->aiGetTarget("minDist"), BattleHost::kPlayerIndex);
  EXPECT_EQ(o->aiGetTarget("random"), BattleHost::kPlayerIndex);
  EXPECT_EQ(o->aiGetTarget("dist_min_my"), 6);
  battle().damage(7, 150);
  // The monsters' enemies are the player's side: every "_it" rule picks the player.
  for (const char* rule : {"hp_min_it", "hp_max_it", "hpPer_min_it", "phyDef_max_it"})
    EXPECT_EQ(o->aiGetTarget(rule), BattleHost::kPlayerIndex) << rule;
  // A name that is no rule picks nobody and says so.
  session->state().log().clear();
  EXPECT_EQ(o->aiGetTarget("hp_min_my"), 0);
  EXPECT_EQ(session->state().log().lines(),
            std::vector<std::string>{"aiGetTarget: no target rule \"hp_min_my\""});
  EXPECT_EQ(o->aiGetTarget("leader_my"), 0);
  session->ai().setLeader(6, true);
  EXPECT_EQ(o->aiGetTarget("leader_my"), 6);
  EXPECT_FALSE(o->aiIsObjDead(BattleHost::kPlayerIndex));
  EXPECT_TRUE(o->aiIsObjDead(42));
}

// The sides that target rules choose from follow camp changes and new objects.
TEST_F(AiHostTest, AnObjectThatChangesSidesOrIsAddedIsChosenByItsSide) {
  start({{5, 800, 100}, {6, 700, 100}, {7, 850, 100}});
  battle().step();
  AiObject* o = session->ai().instance(5);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->aiGetTarget("dist_min_my"), 7);
  EXPECT_EQ(o->aiGetTarget("minDist"), BattleHost::kPlayerIndex);
  battle().setObjCamp(7, host::camp::kPlayer);
  EXPECT_EQ(o->aiGetTarget("dist_min_my"), 6);
  EXPECT_EQ(o->aiGetTarget("minDist"), 7);
  battle().addMonster(kScripted, 8, 790, 100, 0);
  EXPECT_EQ(o->aiGetTarget("dist_min_my"), 8);
}

// Among several enemies each ranked rule picks by its own measure, the first one winning a tie:
// an object on the player's side ranks the monsters.
TEST_F(AiHostTest, RankedTargetRulesPickByTheirOwnMeasure) {
  start({{5, 800, 100}, {6, 1200, 100}, {7, 1000, 100}, {8, 1500, 100}});
  battle().step();
  AiObject* o = session->ai().instance(5);
  ASSERT_TRUE(o);
  battle().setObjCamp(5, host::camp::kPlayer);
  battle().damage(6, 50);
  battle().damage(7, 150);
  struct Case {
    const char* rule;
    double idx;
  };
  for (Case c :
       {Case{"minDist", 7}, Case{"hp_min_it", 7}, Case{"hp_max_it", 8}, Case{"hpPer_min_it", 7},
        Case{"hpPer_max_it", 8}, Case{"phyAtk_max_it", 6}, Case{"magDef_min_it", 6},
        Case{"status_max_it", 6}, Case{"dist_min_my", double(BattleHost::kPlayerIndex)}})
    EXPECT_EQ(o->aiGetTarget(c.rule), c.idx) << c.rule;
}

// Five skills of 1000 ms, one more than an object keeps in place, used 300 ms apart: each
// waits out its own cooldown from its own last use, and a skill used again starts it over.
TEST_F(AiHostTest, EachSkillWaitsOutItsCooldownFromItsOwnLastUse) {
  start({{5, 800, 100}, {6, 700, 100}});
  battle().step();
  auto row = runtime::Table::make();
  auto skills = runtime::Table::make();
  for (int k = 1; k <= 5; ++k) {
    auto entry = runtime::Table::make();
    entry->set("skillID", Value(100 + k));
    entry->set("rate", Value(1));
    row->append(Value(entry));
    auto skill = runtime::Table::make();
    skill->set("idx", Value(k));
    skill->set("rangeX", Value(100));
    skill->set("rangeY", Value(50));
    skill->set("cd", Value(1000));
    skills->set(Value(100 + k), Value(skill));
  }
  auto monsters = runtime::Table::make();
  monsters->set(Value(kScripted), Value(row));
  session->state().setGlobal("ai_monsterSkillTab", Value(monsters));
  session->state().setGlobal("ai_skillTab", Value(skills));
  AiObject* o = session->ai().instance(5);
  ASSERT_TRUE(o);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(o->aiCanSkillPerform(k)) << "skill " << k << " before its first use";
    o->aiAttackObj(6, k);
    if (k < 5)
      battle().advance(300);
  }
  battle().advance(400);
  // Now 1600, 1300, 1000, 700 and 400 ms after each skill's use.
  std::vector<bool> ready;
  for (int k = 1; k <= 5; ++k)
    ready.push_back(o->aiCanSkillPerform(k));
  EXPECT_EQ(ready, (std::vector<bool>{true, true, true, false, false}));
  o->aiAttackObj(6, 1);
  EXPECT_FALSE(o->aiCanSkillPerform(1));
  EXPECT_TRUE(o->aiCanSkillPerform(2));
  EXPECT_FALSE(o->aiCanSkillPerform(6)) << "a skill the type does not have";
}

TEST_F(AiHostTest, WhoHurtByMeNamesNobodyBeforeTheFirstAttackThenTheLastTarget) {
  start({{5, 800, 100}, {6, 700, 100}, {7, 850, 100}});
  battle().step();
  AiObject* o = session->ai().instance(5);
  ASSERT_TRUE(o);
  std::vector<double> ids{42};
  o->aiWhoHurtByMe(ids);
  EXPECT_TRUE(ids.empty());
  o->aiAttackObj(6, 1);
  o->aiAttackObj(7, 1);
  o->aiWhoHurtByMe(ids);
  EXPECT_EQ(ids, std::vector<double>{7});
}

TEST_F(AiHostTest, ANewObjectUnderAnIndexClearsTheOldOneFirst) {
  start({{5, 800, 100}}, true);
  battle().step();
  battle().addMonster(kScripted, 5, 1200, 100, 0);
  battle().step();
  const Trace& t = session->trace();
  std::size_t cleared = t.find("> doClear_900001()");
  ASSERT_NE(cleared, std::string::npos);
  EXPECT_NE(t.find("> doInit_900001()", cleared), std::string::npos);
  EXPECT_EQ(seen(5).inits, 2);
  auto rec = ai::aiStore(session->state()).find(5);
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->propertys.bornX, 1200);  // a fresh record
}

TEST_F(AiHostTest, LeavingTheBattleClearsEveryObject) {
  start({{5, 800, 100}, {6, 900, 100}});
  battle().step();
  ASSERT_TRUE(battle().startLevel("test/arena"));
  EXPECT_EQ(seen(5).clears, 1);
  EXPECT_EQ(seen(6).clears, 1);
}

// The objects of a behaviour share the callbacks that were resolved for the first one: what
// they keep is the global's slot, so a later object calls what the name holds now.
TEST_F(AiHostTest, ALaterObjectOfABehaviourCallsWhatItsNamesHoldNow) {
  start({{5, 800, 100}});
  battle().step();
  ASSERT_EQ(seen(5).thinks, 1);
  int newThinks = 0;
  session->state().define("doThink_900001", [&newThinks](State&, Args) -> ValueList {
    ++newThinks;
    return {};
  });
  battle().addMonster(kScripted, 6, 1200, 100, 0);
  battle().step();
  EXPECT_EQ(seen(5).thinks, 1);
  EXPECT_EQ(newThinks, 2);  // the first object and the later one alike
}

TEST_F(AiHostTest, TypeWithoutABehaviourIsReportedOnce) {
  registry.add("ai_obj/ai_900002", [](State&) {});
  start({});
  session->ai().assignBehaviour(990002, 900002);
  battle().addMonster(990002, 8, 100, 100, 0);
  battle().addMonster(990002, 9, 100, 100, 0);
  session->state().log().clear();
  battle().step();
  EXPECT_EQ(session->state().log().lines().size(), 1u);
  EXPECT_TRUE(session->state().log().contains("AI 900002: no behaviour"));
}

// Under the hero's auto-play the player runs behaviour 11 as the leader, and a figure a level
// adds from a hero card runs it as a member; with no enemy about the leader walks toward the
// screen's right edge. Otherwise neither runs a behaviour and the player stands.
TEST_F(AiHostTest, UnderTheHerosAutoPlayThePlayerLeadsAndACardFigureFollows) {
  for (bool heroAi : {false, true}) {
    SessionOptions options;
    options.trace = true;
    options.assetRoot = ARPG_TEST_ASSETS;
    session = std::make_unique<Session>(registry, options);
    session->ai().driveHero(heroAi);
    ASSERT_TRUE(battle().startLevel("test/arena"));
    battle().addCardPlayer(990003, 7, 600, 100, 0);
    battle().advance(3000);
    AiObject* player = session->ai().instance(double(BattleHost::kPlayerIndex));
    AiObject* partner = session->ai().instance(7);
    ASSERT_EQ(player != nullptr, heroAi);
    ASSERT_EQ(partner != nullptr, heroAi);
    EXPECT_EQ(session->trace().has("> doInit_11()"), heroAi);
    if (!heroAi) {
      EXPECT_EQ(battle().playerX(), 500);
      continue;
    }
    EXPECT_EQ(player->aiId(), 11);
    EXPECT_EQ(partner->aiId(), 11);
    EXPECT_TRUE(player->aiIsLeader());
    EXPECT_FALSE(partner->aiIsLeader());
    EXPECT_GT(battle().playerX(), 500);
  }
}

}  // namespace
}  // namespace arpg::sim
