// The skeleton every behaviour runs on, over small graphs written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_obj_host.hpp"
#include "graph_dir.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/event_bus.hpp"
#include "script/xx_global.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

// Runs small behaviour graphs, written as text in each test, through the callbacks their module
// registers: init, think, event, wander, clear, and the functions of timer and bus roots. load()
// writes the graph and loads it into a fresh state, object() puts an object into the fake world,
// and call() or event() binds that object before the callback runs. An object needs doInit before
// rec() and own() can read its record. Results are read from the record, from the fake object's
// list of host calls, and from the log, while tests set the clock and the random draws by hand
// where they matter.
constexpr int kId = 900;

// Builds one row of graph text. The command is quoted here, but params goes in as it stands, so
// text parameters bring their own quotes: "\"n\", 7" becomes { "n", 7 }. A link of -1 means that
// no node follows.
std::string node(int id, std::string_view command, std::string_view params, int link1 = -1,
                 int link2 = -1) {
  return "{ id = " + std::to_string(id) + ", command = \"" + std::string(command) +
         "\", parameters = { " + std::string(params) + " }, link1 = " + std::to_string(link1) +
         ", link2 = " + std::to_string(link2) + " },\n";
}

// load() and start() replace fx, so references got from object() or rec() do not outlive the next
// call of either. dir is declared before fx and is therefore destroyed after it, which keeps the
// graph directory in place as long as the state that was given its path.
struct SkeletonTest : ::testing::Test {
  // Writes the graph of kId and loads its module in a fresh state.
  void load(const std::string& text, int id = kId) {
    // The file is named after the id and written before the module of the same id is loaded.
    dir.write(std::to_string(id) + ".txt", text);
    start();
    fx->state.load("ai_obj/ai_" + std::to_string(id));
  }
  void start() {
    fx = std::make_unique<testing::AiStateFixture>(dir.root().c_str());
    fx->world.screenLeft = 0, fx->world.screenRight = 1000;
  }
  // Only adds the object to the world; it is neither bound nor given a record until call() runs
  // doInit on it.
  testing::FakeObjHost& object(double idx, double x = 500, double y = 100) {
    testing::FakeObjHost& o = fx->world.add(idx);
    o.x = x, o.y = y;
    return o;
  }
  // Binds `idx` and calls the callback `name` of kId.
  runtime::ValueList call(double idx, const std::string& name,
                          std::initializer_list<Value> a = {}) {
    // The callbacks take no object argument and work on the bound one, so each call binds idx
    // first.
    fx->state.call("aiLazyInit", {Value(idx)});
    return fx->state.call(name + "_" + std::to_string(kId), a);
  }
  // The event type travels as pushed event data and not as an argument. The pop matches the push,
  // so the type does not stay behind for the next event.
  void event(double idx, const char* type) {
    fx->state.call("aiLazyInit", {Value(idx)});
    fx->state.call("pushEvtData", {Value("evtType"), Value(type)});
    fx->state.call("onEvent_" + std::to_string(kId), {});
    fx->state.call("popEvtData", {});
  }
  // Returns a reference, so it has to throw when there is no record. The log goes into the failure
  // message because an error inside a callback ends up there and does not reach the test.
  AiRecord& rec(double idx) {
    auto found = aiStore(fx->state).find(idx);
    if (!found) {
      std::string log;
      for (const std::string& line : fx->state.log().lines())
        log += line + "\n";
      ADD_FAILURE() << "no record of " << idx << "; the log:\n" << log;
      throw std::runtime_error("no record");
    }
    return *found;
  }
  // Reads from the record's own property table, where the rows of the graph's property list are
  // found by name.
  double own(double idx, const char* name) { return rec(idx).propertys.own->get(name).number(); }
  bool logged(const std::string& line) const {
    const auto& lines = fx->state.log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  int countLogged(const std::string& line) const {
    const auto& lines = fx->state.log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  testing::GraphDir dir;
  std::unique_ptr<testing::AiStateFixture> fx;
};

TEST_F(SkeletonTest, QueuedGroupRunsWithinTheAttackPauseAndAnEmptyQueueThere) {
  // Think: attack, then a walk whose later node is queued.
  load(testing::graphText(kId, "{ command = \"n\", value = 0 },",
                          node(1, "toThink", "", 2) + node(2, "attack", "", 3) +
                              node(3, "stand", "1", 4) + node(4, "setProperty", "\"n\", 7")));
  object(1);
  call(1, "doInit");
  // The attack stamps atkBeginTime with this clock, so the pause of 200 ms covers 1000 up to but
  // not including 1200.
  fx->world.now = 1000;
  call(1, "doThink");
  EXPECT_EQ(rec(1).atkBeginTime, 1000);
  // The one queued group is setProperty, the node after stand; n is still 0 because nothing queued
  // has run.
  ASSERT_EQ(rec(1).nextActions.size(), 1u);
  EXPECT_EQ(own(1, "n"), 0);
  // 100 ms later the queued group runs; the graph does not.
  fx->world.now = 1100;
  // Raised by hand to show that a think lowers the flag even when it only takes a group from the
  // queue.
  rec(1).isClearAllAction = true;
  call(1, "doThink");
  EXPECT_EQ(own(1, "n"), 7);
  // Still the old time, so the graph's attack node did not run again.
  EXPECT_EQ(rec(1).atkBeginTime, 1000);
  EXPECT_FALSE(rec(1).isClearAllAction);
  // Queue empty, still within 200 ms: nothing runs.
  fx->world.now = 1199;
  // Raised again: the flag is lowered even by a think that runs nothing.
  rec(1).isClearAllAction = true;
  call(1, "doThink");
  EXPECT_EQ(rec(1).atkBeginTime, 1000);
  EXPECT_FALSE(rec(1).isClearAllAction);
  // At 200 ms the graph runs again.
  fx->world.now = 1200;
  call(1, "doThink");
  EXPECT_EQ(rec(1).atkBeginTime, 1200);
}

TEST_F(SkeletonTest, AHostCallThatFreesItsOwnObjectEndsTheRunWithOneLine) {
  // Think: attack, then turn. The host frees the object inside the attack, as a host whose
  // object falls to its own blow may: it clears the object (a call of the layer inside the
  // run), then retires and frees it.
  load(testing::graphText(
      kId, "", node(1, "toThink", "", 2) + node(2, "attack", "", 3) + node(3, "setMyDir", "1")));
  // Runs in the middle of the host's attack call, so the object is gone when control returns to
  // the graph and node 3 has nothing left to turn. doClear comes before remove because call()
  // binds the object by its index.
  object(1).duringAttack = [this] {
    call(1, "doClear");
    fx->world.remove(1);
  };
  call(1, "doInit");
  fx->world.now = 1000;
  // Emptied after init so that the exact comparison below covers the lines of this one think.
  fx->state.log().clear();
  call(1, "doThink");
  EXPECT_EQ(fx->world.find(1), nullptr);
  EXPECT_EQ(aiStore(fx->state).find(1), nullptr);
  EXPECT_EQ(
      fx->state.log().lines(),
      std::vector<std::string>{"error in doThink_900: the AI object of this callback is gone"});
}

TEST_F(SkeletonTest, NodesAfterAMoveRunAtSuccessiveThinksWithParametersWorkedOutWhenQueued) {
  load(testing::graphText(kId, "{ command = \"n\", value = 0 }, { command = \"x\", value = 0 },",
                          node(1, "toThink", "", 2) + node(2, "randomWalk", "1, \"false\"", 3) +
                              node(3, "setProperty", "\"n\", 1", 4) +
                              node(4, "setProperty", "\"x\", \"x + 10\"", 5) +
                              node(5, "setProperty", "\"n\", \"n + 3\"")));
  object(1);
  call(1, "doInit");
  call(1, "doThink");
  // The walk's own pause group first, then one group per later node.
  ASSERT_EQ(rec(1).nextActions.size(), 4u);
  call(1, "doThink");  // the pause
  EXPECT_EQ(own(1, "n"), 0);
  call(1, "doThink");
  EXPECT_EQ(own(1, "n"), 1);
  // n has changed and x has not, which shows that one think takes one group.
  EXPECT_EQ(own(1, "x"), 0);
  call(1, "doThink");
  EXPECT_EQ(own(1, "x"), 10);
  call(1, "doThink");
  // "n + 3" was worked out when n was 0.
  EXPECT_EQ(own(1, "n"), 3);
  EXPECT_TRUE(rec(1).nextActions.empty());
}

TEST_F(SkeletonTest, WanderEndsAtOnceWhileActionsAreClearedAndGoesOnOtherwise) {
  load(testing::graphText(kId, "", node(1, "toThink", "", 2) + node(2, "moveTo", "900, 100")));
  // The walk is 800 long at speed 100, about 8 s, so two steps of half a second cannot finish it
  // and onWander answers 0.
  object(1, 100, 100).speed = 100;
  call(1, "doInit");
  call(1, "doThink");
  EXPECT_EQ(call(1, "onWander", {Value(0.5)}).first().number(), 0);
  EXPECT_EQ(call(1, "onWander", {Value(0.5)}).first().number(), 0);
  // The flag alone ends the walk: the next call answers 1, and the position is the same before and
  // after it.
  rec(1).isClearAllAction = true;
  double x = fx->world.find(1)->x;
  EXPECT_EQ(call(1, "onWander", {Value(0.5)}).first().number(), 1);
  EXPECT_EQ(fx->world.find(1)->x, x);
}

TEST_F(SkeletonTest, AHurtAtNoHealthRunsTheHandlerThenOneDeathPhrase) {
  load(testing::graphText(
      kId, "{ command = \"hits\", value = 0 },",
      node(1, "toThink", "") + node(2, "fixEvent", "\"hurt\"", 3) + node(3, "talk", "\"ouch\""),
      "deathPhrases = { \"farewell\", \"alas\" },"));
  testing::FakeObjHost& o = object(1);
  call(1, "doInit");
  o.hpPer = 0;
  // The draw picks the phrase counting from 1, so 2 gives "alas".
  fx->world.ints = {2};
  event(1, "hurt");
  // The second hurt still runs the handler but adds no phrase, because the first death phrase
  // lowered isCanDeadAutoTalk.
  event(1, "hurt");
  EXPECT_EQ(o.callsOf("aiStoryTalk"),
            (std::vector<std::string>{"aiStoryTalk(0, 0, ouch)", "aiStoryTalk(0, 0, alas)",
                                      "aiStoryTalk(0, 0, ouch)"}));
  EXPECT_FALSE(rec(1).isCanDeadAutoTalk);
}

TEST_F(SkeletonTest, WithoutDeathPhrasesNothingIsSaidAtDeath) {
  load(testing::graphText(kId, "", node(1, "toThink", "")));
  testing::FakeObjHost& o = object(1);
  call(1, "doInit");
  o.hpPer = 0;
  event(1, "hurt");
  EXPECT_TRUE(o.callsOf("aiStoryTalk").empty());
  // With no phrase to say, the flag is not used up and stays raised.
  EXPECT_TRUE(rec(1).isCanDeadAutoTalk);
}

TEST_F(SkeletonTest, AnEventRunsOnlyTheHandlersOfItsType) {
  load(testing::graphText(kId, "{ command = \"h\", value = 0 }, { command = \"t\", value = 0 },",
                          node(1, "toThink", "") + node(2, "fixEvent", "\"hurt\"", 3) +
                              node(3, "setProperty", "\"h\", \"h + 1\"") +
                              node(4, "fixEvent", "\"target\"", 5) +
                              node(5, "setProperty", "\"t\", \"t + 1\"")));
  object(1);
  call(1, "doInit");
  event(1, "target");
  EXPECT_EQ(own(1, "h"), 0);
  EXPECT_EQ(own(1, "t"), 1);
  // No root names this type, so neither count moves.
  event(1, "skill");
  EXPECT_EQ(own(1, "h"), 0);
  EXPECT_EQ(own(1, "t"), 1);
}

TEST_F(SkeletonTest, TheStandardTargetAnswer) {
  // As the behaviours that share it write it.
  load(testing::graphText(
      kId, "",
      node(1, "toThink", "") + node(2, "fixEvent", "\"target\"", 3) +
          node(3, "checkTarget", "", 4, 5) + node(4, "setActionTarget", "\"targetID\"") +
          node(5, "setTarget", "\"minDist\"", 6) + node(6, "checkTarget", "", 4, 7) +
          node(7, "setActionTarget", "\"myID\"")));
  testing::FakeObjHost& o = object(3);
  call(3, "doInit");
  // The fake host's answer when the graph looks for a target; 0 stands for none.
  o.target = 0;
  event(3, "target");
  o.target = 8;
  event(3, "target");
  event(3, "target");
  // The first event finds no target, asks and gets 0, then falls back to itself: 0, 3. The second
  // has none recorded yet, asks and gets 8, then answers it: 8, 8. The third passes the first
  // check and answers at once, which adds a single 8.
  EXPECT_EQ(o.callsOf("aiSetTarget"),
            (std::vector<std::string>{"aiSetTarget(0)", "aiSetTarget(3)", "aiSetTarget(8)",
                                      "aiSetTarget(8)", "aiSetTarget(8)"}));
}

const char* kListener = "{ command = \"got\", value = 0 },";

// Node 5 listens for "atk" in the group "copy", and node 6 copies that event's skillIdx into got.
// The root's id 5 is also the end of its function name, _busEvent_900_5, which some tests call
// directly.
std::string listenerNodes() {
  return node(1, "toThink", "") + node(5, "busEvent", "\"copy\", \"atk\"", 6) +
         node(6, "useBusEventParameter", "\"atk\", \"skillIdx\", \"got\"");
}

TEST_F(SkeletonTest, ABusEventKeepsTheFieldsAnEarlierOneGaveThatItLacks) {
  load(testing::graphText(kId, kListener, listenerNodes()));
  object(2);
  call(2, "doInit");
  auto first = runtime::Table::make();
  first->set("skillIdx", 4);
  first->set("idx", 2);
  fx->state.call("dispatchEvent", {Value("copy"), Value("atk"), Value(first)});
  auto second = runtime::Table::make();
  // Carries no skillIdx, so the 4 expected below can only come from the first event.
  second->set("idx", 9);
  fx->state.call("dispatchEvent", {Value("copy"), Value("atk"), Value(second)});
  runtime::TablePtr kept = rec(2).events().get("atk").table();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->get("skillIdx").number(), 4);
  EXPECT_EQ(kept->get("idx").number(), 9);
  // The test sets no eventGroup; dispatching adds it.
  EXPECT_EQ(kept->get("eventGroup").text(), "copy");
  EXPECT_EQ(own(2, "got"), 4);
}

// The bus calls a bus root straight; a script that calls the root's function gets the same.
TEST_F(SkeletonTest, ABusRootCalledByItsNameDoesWhatTheBusDoes) {
  load(testing::graphText(kId, kListener, listenerNodes()));
  object(2);
  object(3);
  call(2, "doInit");
  call(3, "doInit");
  auto order = runtime::Table::make();
  order->set("skillIdx", 6);
  // Set by hand here, because a direct call skips the dispatch that would fill in the type.
  order->set("eventType", "atk");
  // The second argument names the object to act on. Object 3 was bound last by its doInit, yet
  // only 2 changes, and 2 is left bound.
  fx->state.call("_busEvent_" + std::to_string(kId) + "_5", {Value(order), Value(2)});
  EXPECT_EQ(own(2, "got"), 6);
  EXPECT_EQ(own(3, "got"), 0);
  runtime::TablePtr kept = rec(2).events().get("atk").table();
  ASSERT_TRUE(kept);
  // The record keeps a copy in a table of its own, not the table that was passed in.
  EXPECT_NE(kept, order);
  EXPECT_EQ(kept->get("skillIdx").number(), 6);
  EXPECT_EQ(fx->state.global("_exAIObj").handle().as<host::ObjHost>(),
            static_cast<host::ObjHost*>(fx->world.find(2)));
}

// The kept fields live in a table of the record's own under the event's type, also when the
// type is an index of the array part or a script left something else under it.
TEST_F(SkeletonTest, AnEventTypeThatIsAnIndexOrHoldsNoTableStillKeepsATable) {
  load(testing::graphText(kId, kListener, listenerNodes()));
  object(2);
  call(2, "doInit");
  const std::string root = "_busEvent_" + std::to_string(kId) + "_5";
  auto order = [](Value type, double skill) {
    auto t = runtime::Table::make();
    t->set("skillIdx", skill);
    t->set("eventType", type);
    return Value(t);
  };
  fx->state.call(root, {order(Value(1), 3), Value(2)});
  runtime::TablePtr first = rec(2).events().get(1).table();
  ASSERT_TRUE(first);
  fx->state.call(root, {order(Value(1), 4), Value(2)});
  // The second event fills the same table again, so a reference taken after the first one stays
  // current.
  EXPECT_EQ(rec(2).events().get(1).table(), first);
  EXPECT_EQ(first->get("skillIdx").number(), 4);
  // A plain number left under the type is replaced by a table at the next event, and the chain
  // still reads its skill.
  rec(2).events().set("atk", 5);
  fx->state.call(root, {order(Value("atk"), 6), Value(2)});
  runtime::TablePtr kept = rec(2).events().get("atk").table();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->get("skillIdx").number(), 6);
  EXPECT_EQ(own(2, "got"), 6);
}

// The chain's first read names the type it reads: an event of another type is kept under that
// type, and the read still takes the field kept under its own.
TEST_F(SkeletonTest, TheFirstReadOfABusChainTakesItsOwnTypeWhateverTheEventNames) {
  load(testing::graphText(kId, kListener, listenerNodes()));
  object(2);
  call(2, "doInit");
  const std::string root = "_busEvent_" + std::to_string(kId) + "_5";
  auto order = [](const char* type, double skill) {
    auto t = runtime::Table::make();
    t->set("skillIdx", skill);
    t->set("eventType", type);
    return Value(t);
  };
  fx->state.call(root, {order("atk", 3), Value(2)});
  EXPECT_EQ(own(2, "got"), 3);
  // The 8 is kept under "move", while node 6 reads the fields kept under "atk" and so sets got to
  // 3 again.
  fx->state.call(root, {order("move", 8), Value(2)});
  EXPECT_EQ(own(2, "got"), 3);
  EXPECT_EQ(rec(2).events().get("move").table()->get("skillIdx").number(), 8);
  fx->state.call(root, {order("atk", 5), Value(2)});
  EXPECT_EQ(own(2, "got"), 5);
}

TEST_F(SkeletonTest, TwoObjectsListenUnderIdsOfTheirOwnAndOneClearLeavesTheOther) {
  load(testing::graphText(kId, kListener, listenerNodes()));
  object(2);
  object(3);
  call(2, "doInit");
  call(3, "doInit");
  EventBus& bus = eventBus(fx->state);
  // Both objects run the same graph and the same root, yet they count as two listeners; with a
  // shared id, clearing one could silence the other.
  EXPECT_EQ(bus.count(Value("copy"), Value("atk")), 2u);
  call(2, "doClear");
  EXPECT_EQ(bus.count(Value("copy"), Value("atk")), 1u);
  auto order = runtime::Table::make();
  order->set("skillIdx", 5);
  fx->state.call("dispatchEvent", {Value("copy"), Value("atk"), Value(order)});
  EXPECT_EQ(own(3, "got"), 5);
  EXPECT_FALSE(aiStore(fx->state).find(2));
  // The listener bound its own object and left it bound.
  EXPECT_EQ(fx->state.global("_exAIObj").handle().as<host::ObjHost>(),
            static_cast<host::ObjHost*>(fx->world.find(3)));
}

TEST_F(SkeletonTest, AnOwnRowThatRepeatsABasePropertyOverwritesTheRecordsValue) {
  load(testing::graphText(
      kId, "{ command = \"bornX\", value = 0 }, { command = \"speed\", value = 40 },",
      node(1, "toThink", "")));
  object(1, 500, 100);
  call(1, "doInit");
  // The row puts 0 over the object's x of 500, while bornY has no row and keeps the object's 100.
  // The rows therefore have to be applied after the base values are taken from the object.
  EXPECT_EQ(rec(1).propertys.bornX, 0);
  EXPECT_EQ(rec(1).propertys.bornY, 100);
  EXPECT_EQ(rec(1).propertys.speed, 40);
}

TEST_F(SkeletonTest, TimersAreRegisteredAtInitUnderTheAiIdAndRunTheirChain) {
  load(testing::graphText(kId, "{ command = \"ticks\", value = 0 },",
                          node(1, "toThink", "") + node(25, "cEvent", "\"ai_tm\", 1", 26) +
                              node(26, "setProperty", "\"ticks\", \"ticks + 1\"")));
  testing::FakeObjHost& o = object(1);
  call(1, "doInit");
  // The node's second parameter, 1, reaches the host as 1000.
  EXPECT_EQ(o.callsOf("aiAddEvent"),
            (std::vector<std::string>{"aiAddEvent(1, 900, _cEvent_900_25, 1000)"}));
  fx->state.call("aiLazyInit", {Value(1)});
  // The timer function is called by hand, as the test does not rely on the fake host to fire it.
  // Two calls give exactly 2, so registering the timer ran nothing.
  fx->state.call("_cEvent_900_25", {});
  fx->state.call("_cEvent_900_25", {});
  EXPECT_EQ(own(1, "ticks"), 2);
}

TEST_F(SkeletonTest, InitGraphsRunLastAtInit) {
  load(testing::graphText(kId, "{ command = \"n\", value = 5 },",
                          node(1, "toThink", "") + node(2, "initThink", "", 3) +
                              node(3, "setProperty", "\"n\", \"n * 2\"")));
  object(1);
  call(1, "doInit");
  // The row's 5 is in place before the init chain doubles it.
  EXPECT_EQ(own(1, "n"), 10);
}

TEST_F(SkeletonTest, ExpressionsReadLeftToRightWithAFreshDrawPerRandom) {
  load(testing::graphText(
      kId, "{ command = \"v\", value = 0 }, { command = \"w\", value = 2 },",
      node(1, "toThink", "", 2) +
          node(2, "setProperty", "\"v\", \"(getRandom - getRandom()) * 4 + -w / (1 + 1)\"")));
  object(1);
  call(1, "doInit");
  fx->world.floats = {0.75, 0.25};
  call(1, "doThink");
  // (0.75 - 0.25) * 4 is 2, and -2 / (1 + 1) is -1, which makes 1. Taking the draws in the other
  // order would give -3. getRandom draws a number with or without its brackets.
  EXPECT_EQ(own(1, "v"), 1);
  EXPECT_EQ(fx->world.floatDraws, 2);
}

TEST_F(SkeletonTest, DivisionByZeroGivesZeroAndOneLine) {
  load(testing::graphText(
      kId, "{ command = \"v\", value = 3 },",
      node(1, "toThink", "", 7) + node(7, "setProperty", "\"v\", \"1 + v / 0\"")));
  object(1);
  call(1, "doInit");
  call(1, "doThink");
  // The whole expression becomes 0, not just the quotient, which would have left 1. v starts at 3,
  // so the 0 was really written.
  EXPECT_EQ(own(1, "v"), 0);
  EXPECT_EQ(countLogged("ai 900 node 7: division by zero; the value is 0"), 1);
}

TEST_F(SkeletonTest, Random100PassesWhenTheDrawIsBelowP) {
  load(testing::graphText(kId,
                          "{ command = \"p\", value = 100 }, { command = \"hits\", value = 0 },",
                          node(1, "toThink", "", 2) + node(2, "random100", "\"p\"", 3) +
                              node(3, "setProperty", "\"hits\", \"hits + 1\"")));
  object(1);
  call(1, "doInit");
  struct Case {
    double p, draw;
    bool passes;
  };
  // The comparison is strict, so a draw equal to p fails: 50 against 50, 1 against 1, and even 100
  // against 100.
  for (Case c : {Case{100, 99, true}, Case{100, 100, false}, Case{1, 1, false}, Case{50, 49, true},
                 Case{50, 50, false}}) {
    rec(1).propertys.own->set("p", Value(c.p));
    // hits adds up over the cases, so each case checks the difference its own think made.
    double before = own(1, "hits");
    fx->world.ints = {c.draw};
    call(1, "doThink");
    EXPECT_EQ(own(1, "hits") - before, c.passes ? 1 : 0) << c.p << " " << c.draw;
  }
}

TEST_F(SkeletonTest, ANodeReachedByTwoLinksRunsOnEitherPath) {
  load(testing::graphText(
      kId, "{ command = \"n\", value = 0 }, { command = \"k\", value = 0 },",
      node(1, "toThink", "", 2) + node(2, "valueOfNumber", "\"k\", \"==\", 0", 3, 4) +
          node(3, "setProperty", "\"k\", 1", 5) + node(4, "setProperty", "\"k\", 0", 5) +
          node(5, "setProperty", "\"n\", \"n + 1\"")));
  object(1);
  call(1, "doInit");
  // The first think finds k at 0 and goes through node 3, the second finds 1 and goes through node
  // 4. Both reach node 5, so n ends at 2 and k is back at 0.
  call(1, "doThink");
  call(1, "doThink");
  EXPECT_EQ(own(1, "n"), 2);
  EXPECT_EQ(own(1, "k"), 0);
}

TEST_F(SkeletonTest, CallbacksForAnObjectWithoutARecordDoNothingAndSayIt) {
  load(testing::graphText(kId, "", node(1, "toThink", "") + node(25, "cEvent", "\"ai_tm\", 1")));
  // In the world but never given doInit, so it can be bound while having no record.
  object(4);
  call(4, "doThink");
  // Without a record the answer is 1, the same as for a walk that has ended.
  EXPECT_EQ(call(4, "onWander", {Value(0.1)}).first().number(), 1);
  event(4, "hurt");
  call(4, "doClear");
  // Called without binding first: object 4 is still bound from the call before, and its index
  // appears in the logged line.
  fx->state.call("_cEvent_900_25", {});
  for (const char* callback :
       {"doThink_900", "onWander_900", "onEvent_900", "doClear_900", "_cEvent_900_25"})
    EXPECT_TRUE(logged(std::string(callback) + ": object 4 has no AI record; nothing done"))
        << callback;
  // None of these callbacks creates the record it misses.
  EXPECT_FALSE(aiStore(fx->state).find(4));
}

}  // namespace
}  // namespace arpg::script::ai_obj
