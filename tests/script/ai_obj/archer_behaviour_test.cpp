// The archer that the levels order to attack, as its graph in assets/ai/ plays it.
#include <gtest/gtest.h>

#include "fake_obj_host.hpp"
#include "host/host_classes.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/event_bus.hpp"
#include "script/xx_global.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

struct ArcherTest : ::testing::Test, testing::AiStateFixture {
  ArcherTest() {
    world.screenLeft = 0, world.screenRight = 1000;
    world.bandBottom = 0, world.bandTop = 300;
    world.now = 10000;
    state.load("ai_obj/ai_101702");
    me = &bind(3);
    me->x = 300, me->y = 100, me->dir = -1, me->target = 1;
    state.call("doInit_101702", {});
    me->calls.clear();
  }
  void order(double idx, double skill) {
    auto e = runtime::Table::make();
    e->set("skillIdx", skill);
    e->set("idx", idx);
    state.call("dispatchEvent", {Value("copy"), Value("atk"), Value(e)});
  }
  void think() {
    state.call("aiLazyInit", {Value(3)});
    state.call("doThink_101702", {});
  }
  void event(const char* type) {
    state.call("aiLazyInit", {Value(3)});
    state.call("pushEvtData", {Value("evtType"), Value(type)});
    state.call("onEvent_101702", {});
    state.call("popEvtData", {});
  }
  double own(const char* name) { return aiStore(state).find(3)->propertys.own->get(name).number(); }
  std::vector<std::string> attacks() const { return me->callsOf("aiAttackObj"); }
  testing::FakeObjHost* me = nullptr;
};

TEST_F(ArcherTest, AnOrderForAnotherObjectOnlyNotesWhomItNamed) {
  order(9, 0);
  EXPECT_EQ(own("monsterIdx_formCopy"), 9);
  EXPECT_EQ(own("atk1"), 0);
  think();
  EXPECT_TRUE(attacks().empty());
  EXPECT_EQ(aiStore(state).find(3)->propertys.skillID, -1);
}

TEST_F(ArcherTest, SeveralOrdersBeforeOneThinkGiveOneAttackWithTheLaterSkill) {
  order(3, 1);
  order(3, 2);
  think();
  world.now += 1000;
  think();
  EXPECT_EQ(attacks(), std::vector<std::string>{"aiAttackObj(0, 2)"});
  // Every think that reaches the graph picks a random target and tells the host.
  EXPECT_EQ(me->callsOf("aiSetTarget").size(), 2u);
}

TEST_F(ArcherTest, AnOrderWithinTheAttackPauseWaitsForTheFirstThinkAfterIt) {
  order(3, 0);
  think();
  ASSERT_EQ(attacks().size(), 1u);
  world.now += 100;
  order(3, 0);
  think();
  EXPECT_EQ(attacks().size(), 1u);
  world.now += 100;
  think();
  EXPECT_EQ(attacks().size(), 2u);
}

TEST_F(ArcherTest, FacesTheMiddleOfTheScreenToFire) {
  struct Case {
    double x, dir;
  };
  for (Case c : {Case{300, 1}, Case{500, 1}, Case{501, -1}}) {
    me->calls.clear();
    me->x = c.x;
    world.now += 1000;
    order(3, 0);
    think();
    EXPECT_EQ(me->callsOf("aiChangeDir"),
              std::vector<std::string>{"aiChangeDir(" + runtime::formatNumber(c.dir) + ")"})
        << c.x;
  }
}

TEST_F(ArcherTest, AHitSinceTheLastThinkWalksHomeTurnsAndKeepsTheOrder) {
  me->x = 420;  // knocked away from where it was created
  event("hurt");
  order(3, 0);
  think();
  EXPECT_EQ(me->callsOf("aiWander").size(), 1u);
  EXPECT_TRUE(attacks().empty());
  EXPECT_EQ(own("beHurt"), 0);
  EXPECT_EQ(own("atk1"), 1);
  think();  // the queued turn to the facing at creation
  EXPECT_EQ(me->callsOf("aiChangeDir"), std::vector<std::string>{"aiChangeDir(-1)"});
  EXPECT_TRUE(attacks().empty());
  think();
  EXPECT_EQ(attacks(), std::vector<std::string>{"aiAttackObj(0, 0)"});
}

TEST_F(ArcherTest, ATargetEventAnswersItsTargetElseItself) {
  event("target");
  think();
  event("target");
  EXPECT_EQ(me->callsOf("aiSetTarget"),
            (std::vector<std::string>{"aiSetTarget(3)", "aiSetTarget(1)", "aiSetTarget(1)"}));
}

// An order reaches every archer: each notes it, only the one it names is bound to act on it, and
// afterwards the last listener's object is the bound one, as if each had been bound in turn.
TEST_F(ArcherTest, AnOrderLeavesEveryArcherNotingItAndTheLastListenerBound) {
  testing::FakeObjHost* others[2] = {};
  for (int k = 0; k < 2; ++k) {
    others[k] = &bind(4 + k);
    others[k]->x = 300, others[k]->y = 100;
    state.call("doInit_101702", {});
  }
  auto bound = [&] { return BoundSlot::of(state).handle().as<host::ObjHost>(); };
  struct Case {
    double named;
  };
  for (Case c : {Case{4}, Case{3}, Case{5}, Case{9}}) {
    state.call("aiLazyInit", {Value(3)});
    order(c.named, 7);
    EXPECT_EQ(bound(), others[1]) << c.named;
    for (double idx : {3, 4, 5}) {
      auto rec = aiStore(state).find(idx);
      EXPECT_EQ(rec->propertys.own->get("monsterIdx_formCopy").number(), c.named) << idx;
      EXPECT_EQ(rec->propertys.own->get("atk1").number(), idx == c.named ? 1 : 0) << idx;
      EXPECT_EQ(rec->events().get("atk").table()->get("idx").number(), c.named) << idx;
      rec->propertys.own->set("atk1", 0);
    }
  }
  // Called as a function, the listener binds the object it was given.
  state.call("aiLazyInit", {Value(5)});
  auto e = runtime::Table::make();
  e->set("eventType", "atk");
  e->set("idx", 9);
  state.call("_busEvent_101702_5", {Value(e), Value(4)});
  EXPECT_EQ(bound(), others[0]);
}

// A level's orders are sealed: no one else holds or changes them, so a listener may keep a share
// of one and copy it in only when its kept events are read.
struct SealedOrderTest : ArcherTest {
  SealedOrderTest() {
    for (double idx : {4, 5}) {
      bind(idx).x = 300;
      state.call("doInit_101702", {});
    }
  }
  void sealedOrder(double idx, double skill) {
    static const char kMark = 0;
    auto e = runtime::Table::make();
    e->set("skillIdx", skill);
    e->set("idx", idx);
    eventBus(state).dispatch(state, Value("copy"), Value("atk"), e, &kMark);
  }
  AiRecord& rec(double idx) { return *aiStore(state).find(idx); }
  runtime::TablePtr shown(double idx) {
    return rec(idx).view->get("eventPropertys").table()->get("atk").table();
  }
};

TEST_F(SealedOrderTest, EveryArcherReadsTheLastOrderAndTheNamedOneItsSkill) {
  sealedOrder(4, 1);
  sealedOrder(9, 2);
  sealedOrder(9, 3);
  EXPECT_EQ(rec(4).propertys.skillID, 1);
  EXPECT_EQ(rec(4).propertys.own->get("atk1").number(), 1);
  for (double idx : {3, 4, 5}) {
    EXPECT_EQ(rec(idx).propertys.own->get("monsterIdx_formCopy").number(), 9) << idx;
    runtime::TablePtr kept = shown(idx);
    EXPECT_EQ(kept->get("skillIdx").number(), 3) << idx;
    EXPECT_EQ(kept->get("idx").number(), 9) << idx;
    EXPECT_EQ(kept->get("eventType").text(), "atk") << idx;
  }
}

// Once the records owe orders, the named archer reads its skill from the order it owes, and what
// it read is what its kept events hold once they are copied in.
TEST_F(SealedOrderTest, TheNamedArcherReadsItsSkillFromTheOrderItOwes) {
  sealedOrder(9, 1);
  sealedOrder(9, 1);
  for (double skill : {5, 6}) {
    sealedOrder(4, skill);
    EXPECT_EQ(rec(4).propertys.skillID, skill);
  }
  EXPECT_EQ(rec(3).propertys.skillID, -1);
  EXPECT_EQ(shown(4)->get("skillIdx").number(), 6);
}

TEST_F(SealedOrderTest, ATableOnceShownFollowsEveryLaterOrderAtOnce) {
  sealedOrder(9, 1);
  runtime::TablePtr kept = shown(3);
  sealedOrder(5, 4);
  EXPECT_EQ(kept->get("idx").number(), 5);
  EXPECT_EQ(kept->get("skillIdx").number(), 4);
  EXPECT_EQ(shown(3), kept);
}

TEST_F(SealedOrderTest, AnOrderOfOtherKeysKeepsWhatTheSealedOneGaveAndItDidNot) {
  sealedOrder(9, 1);
  auto e = runtime::Table::make();
  e->set("idx", 5);
  e->set("range", 40);
  state.call("dispatchEvent", {Value("copy"), Value("atk"), Value(e)});
  sealedOrder(9, 2);
  runtime::TablePtr kept = shown(3);
  EXPECT_EQ(kept->get("skillIdx").number(), 2);
  EXPECT_EQ(kept->get("range").number(), 40);
  EXPECT_EQ(kept->get("idx").number(), 9);
  std::vector<std::string> keys;
  kept->forEach([&](const Value& key, const Value&) { keys.push_back(std::string(key.text())); });
  EXPECT_EQ(keys,
            (std::vector<std::string>{"skillIdx", "idx", "eventGroup", "eventType", "range"}));
}

// A listener's record is the one of the object the host answers for the listener's index, even
// where that object answers another index: sealed or not, an order acts on that record.
TEST_F(SealedOrderTest, AListenerActsOnTheRecordOfTheObjectTheHostAnswers) {
  // The first order gives each record its table of the type; from the second on it is owed.
  sealedOrder(9, 1);
  sealedOrder(9, 1);
  testing::FakeObjHost* five = world.find(5);
  state.service<host::HostClasses>().objHostInstance = [this, five](double idx) -> host::ObjHost* {
    return idx == 4 ? five : world.find(idx);
  };
  for (bool sealed : {true, false}) {
    rec(4).propertys.own->set("monsterIdx_formCopy", 0);
    if (sealed) {
      sealedOrder(4, 7);
    } else {
      order(4, 7);
    }
    EXPECT_EQ(rec(4).propertys.own->get("monsterIdx_formCopy").number(), 0) << sealed;
    EXPECT_EQ(rec(4).propertys.own->get("atk1").number(), 0) << sealed;
    EXPECT_EQ(rec(4).propertys.skillID, -1) << sealed;
    EXPECT_EQ(rec(5).propertys.own->get("monsterIdx_formCopy").number(), 4) << sealed;
    EXPECT_EQ(rec(5).propertys.own->get("atk1").number(), 0) << sealed;
  }
}

// A script listener may read the bound object: the archers before it have bound theirs by then,
// sealed order or not.
TEST_F(SealedOrderTest, AScriptListenerAfterTheArchersFindsTheLastOfThemBound) {
  std::vector<const host::ObjHost*> seen;
  state.define("heard", [&](runtime::State& s, runtime::Args) -> runtime::ValueList {
    seen.push_back(BoundSlot::of(s).handle().as<host::ObjHost>());
    return {};
  });
  state.call("addEventListener",
             {Value("copy"), Value("atk"), Value(77), state.global("heard"), Value()});
  state.call("aiLazyInit", {Value(3)});
  sealedOrder(9, 1);
  order(9, 2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], world.find(5));
  EXPECT_EQ(seen[1], world.find(5));
  // The orders reached the archers all the same.
  EXPECT_EQ(shown(4)->get("skillIdx").number(), 2);
}

TEST_F(ArcherTest, OnceRemovedItHearsNoOrder) {
  EXPECT_EQ(eventBus(state).count(Value("copy"), Value("atk")), 1u);
  state.call("aiLazyInit", {Value(3)});
  state.call("doClear_101702", {});
  EXPECT_EQ(eventBus(state).count(Value("copy"), Value("atk")), 0u);
  order(3, 0);
  EXPECT_FALSE(aiStore(state).find(3));
}

}  // namespace
}  // namespace arpg::script::ai_obj
