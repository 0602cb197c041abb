/*
 * Checks the script event bus through the script globals addEventListener, removeEventListener and
 * dispatchEvent, as scripts reach it. Listeners built by the fixture append a note to a shared
 * list when called, so comparing that list with an expected one checks both who was called and in
 * what order. Other checks read the session's log, where a refusal or failure must leave exactly
 * one line, or ask the bus how many listeners a group and type hold. The last test covers the
 * global AI store instead.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/xx_global.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

struct EventBusTest : ::testing::Test {
  // A listener that notes its name and what it was given.
  Value listener(const std::string& name, std::function<void(State&)> extra = {}) {
    // The note is pushed before extra runs, so in a nested dispatch the outer listener's note
    // comes ahead of the inner ones. Name and extra are copied into the function, but it also
    // holds the fixture's this and must not be called after the fixture is gone.
    return Value(runtime::makeFunction(name, [this, name, extra](State& s, Args a) {
      // The count covers the event record too, so "idx(2,101705)" means the record plus user data
      // 101705, and "none(1)" the record alone.
      std::string note = name + "(" + std::to_string(a.size());
      if (a.size() > 1)
        note += "," + runtime::toTraceText(a[1]);
      note += ")";
      calls.push_back(note);
      if (extra)
        extra(s);
      return ValueList();
    }));
  }
  // Data left out is still passed on, as nil in the fifth place; the listener then gets one
  // argument, not two.
  void add(const char* type, Value id, const Value& fn, Value data = Value()) {
    s().call("addEventListener", {"copy", type, std::move(id), fn, std::move(data)});
  }
  void dispatch(const char* type, runtime::TablePtr e = Table::make()) {
    s().call("dispatchEvent", {"copy", type, e});
  }
  State& s() { return t.state(); }
  TestSession t;
  std::vector<std::string> calls;
};

TEST_F(EventBusTest, CallsInOrderOfLastRegistrationOneEntryPerId) {
  add("atk", 1, listener("a"));
  add("atk", 2, listener("b"));
  add("atk", 1, listener("a2"));  // same id: replaces and moves to the end
  add("move", 1, listener("m"));  // same id under another type: its own entry
  dispatch("atk");
  EXPECT_EQ(calls, (std::vector<std::string>{"b(1)", "a2(1)"}));
}

// Only nil counts as no data: false must arrive as a second argument, so a plain truth test on the
// data would break this.
TEST_F(EventBusTest, UserDataIsHandedBackFalseIncluded) {
  add("atk", 1, listener("none"));
  add("atk", 2, listener("no"), false);
  add("atk", 3, listener("idx"), 101705);
  dispatch("atk");
  EXPECT_EQ(calls, (std::vector<std::string>{"none(1)", "no(2,false)", "idx(2,101705)"}));
}

TEST_F(EventBusTest, DispatchSetsGroupAndTypeOnTheSameRecordForEveryListener) {
  auto e = Table::make();
  e->set("skillIdx", 0);
  e->set("idx", 7);
  // A type set by the sender must give way to the dispatched one, while other fields such as idx
  // stay as they were.
  e->set("eventType", "overwritten");
  std::vector<const Table*> seen;
  auto probe = Value(runtime::makeFunction("probe", [&](State&, Args a) {
    seen.push_back(a[0].table().get());
    return ValueList();
  }));
  add("atk", 1, probe);
  add("atk", 2, probe);
  dispatch("atk", e);
  // Stops the test here on a wrong count, since the next lines index both entries.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], e.get());
  EXPECT_EQ(seen[1], e.get());
  EXPECT_EQ(e->get("eventGroup").text(), "copy");
  EXPECT_EQ(e->get("eventType").text(), "atk");
  EXPECT_EQ(e->get("idx").number(), 7);
}

TEST_F(EventBusTest, RemovalDuringDispatchSkipsTheRemovedAndAdditionsWaitForTheNext) {
  add("atk", 1, listener("first", [](State& st) {
        st.call("removeEventListener", {"copy", "atk", 1});  // itself
        st.call("removeEventListener", {"copy", "atk", 3});  // one behind it
      }));
  bool added = false;
  // Without the flag the second dispatch would register id 4 again and so replace that entry in
  // the middle of the walk.
  add("atk", 2, listener("second", [this, &added](State&) {
        if (!added)
          add("atk", 4, listener("late"));
        added = true;
      }));
  add("atk", 3, listener("third"));
  dispatch("atk");
  EXPECT_EQ(calls, (std::vector<std::string>{"first(1)", "second(1)"}));
  calls.clear();
  dispatch("atk");
  EXPECT_EQ(calls, (std::vector<std::string>{"second(1)", "late(1)"}));
}

// A listener that dispatches in turn gets a walk of its own: the outer walk still reaches every
// listener it began with, once.
TEST_F(EventBusTest, ANestedDispatchLeavesTheOuterWalkWhole) {
  // Only the outermost call dispatches again; without this count the listener would recurse
  // without end. The outer walk notes "first", the inner walk notes all three, then the outer one
  // goes on with "second" and "third": six notes.
  int depth = 0;
  add("atk", 1, listener("first", [&](State&) {
        if (depth++ == 0)
          dispatch("atk");
      }));
  add("atk", 2, listener("second"));
  add("atk", 3, listener("third"));
  dispatch("atk");
  EXPECT_EQ(calls, (std::vector<std::string>{"first(1)", "first(1)", "second(1)", "third(1)",
                                             "second(1)", "third(1)"}));
}

TEST_F(EventBusTest, RemovingTheLastListenerDropsTheTypeAndLogsOneLine) {
  add("atk", 101702 + 5, listener("archer"));
  s().call("removeEventListener", {"copy", "atk", 101702 + 5});
  s().call("removeEventListener", {"copy", "atk", 101702 + 5});  // gone: nothing, no line
  s().call("removeEventListener", {"nogroup", "none", 1});
  EXPECT_EQ(s().log().lines(), std::vector<std::string>{"AI LOG [removeEventListener(copy, atk)]"});
  EXPECT_EQ(script::eventBus(s()).count("copy", "atk"), 0u);
  auto e = Table::make();
  // With nobody listening, dispatch must still stamp group and type on the record.
  dispatch("atk", e);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(e->get("eventGroup").text(), "copy");
  EXPECT_EQ(e->get("eventType").text(), "atk");
}

// NaN equals nothing, not even itself: a listener filed under it could never be dispatched to
// or removed, and every add would file another.
TEST_F(EventBusTest, AListenerUnderANaNGroupTypeOrIdIsRefusedWithOneLine) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Key {
    Value group, type, id;
  };
  // NaN takes each of the three places in turn, so a check that misses one of them fails here.
  const Key keys[] = {{nan, "atk", 1}, {"copy", nan, 1}, {"copy", "atk", nan}};
  for (const Key& k : keys) {
    s().log().clear();
    s().call("addEventListener", {k.group, k.type, k.id, listener("l"), Value()});
    EXPECT_EQ(
        s().log().lines(),
        std::vector<std::string>{"addEventListener(" + runtime::toText(k.group) + ", " +
                                 runtime::toText(k.type) + "): listener " + runtime::toText(k.id) +
                                 " refused: a NaN group, type or id could never be removed"});
    EXPECT_EQ(script::eventBus(s()).count(k.group, k.type), 0u);
  }
  // A function that is none stays ignored without a line, NaN or not.
  s().log().clear();
  // The listener is the number 5, so the function check has to come before the NaN check, or a
  // refusal would be logged.
  s().call("addEventListener", {nan, "atk", 1, 5, Value()});
  EXPECT_TRUE(s().log().lines().empty());
  add("atk", 1, listener("kept"));
  dispatch("atk");
  EXPECT_EQ(calls, std::vector<std::string>{"kept(1)"});
}

TEST_F(EventBusTest, AListenerThatFailsIsOneLineAndTheOthersStillHearTheEvent) {
  add("atk", 1, listener("ok1"));
  add("atk", 2, Value(runtime::makeFunction("bad", [](State& st, Args) -> ValueList {
        st.invokeGlobal("noSuchFunction", {});
        return {};
      })));
  add("atk", 3, listener("ok3"));
  dispatch("atk");
  EXPECT_EQ(calls, (std::vector<std::string>{"ok1(1)", "ok3(1)"}));
  // The exception's own text follows the listener's id in the line.
  EXPECT_EQ(s().log().lines(),
            std::vector<std::string>{"dispatchEvent(copy, atk): listener 2 failed: attempt to call "
                                     "global 'noSuchFunction' (not a function)"});
}

// An int is not a std::exception, so catching that type alone would let it escape and end the walk
// before listener 2. It carries no text, hence the line stops at "failed".
TEST_F(EventBusTest, AListenerThrowingANonStandardTypeKeepsTheOrderGoing) {
  add("atk", 1, Value(runtime::makeFunction("bad", [](State&, Args) -> ValueList { throw 42; })));
  add("atk", 2, listener("ok2"));
  dispatch("atk");
  EXPECT_EQ(calls, std::vector<std::string>{"ok2(1)"});
  EXPECT_EQ(s().log().lines(),
            std::vector<std::string>{"dispatchEvent(copy, atk): listener 1 failed"});
}

TEST_F(EventBusTest, AnEventThatIsNoRecordIsOneLine) {
  add("atk", 1, listener("l"));
  s().call("dispatchEvent", {"copy", "atk", 5});
  // The nil still counts as an argument, so the note reads 1 and not 0.
  EXPECT_EQ(calls, std::vector<std::string>{"l(1)"});
  EXPECT_EQ(
      s().log().lines(),
      std::vector<std::string>{
          "dispatchEvent(copy, atk): the event is a number, not a record; listeners get nil"});
}

TEST_F(EventBusTest, ANonFunctionIsIgnoredSilently) {
  add("atk", 1, Value("not a function"));
  add("atk", 2, Value());
  EXPECT_EQ(script::eventBus(s()).count("copy", "atk"), 0u);
  EXPECT_TRUE(s().log().lines().empty());
}

TEST_F(EventBusTest, AiStoreStartsEmptyAndIsMadeOnce) {
  auto store = s().global("aiGlobalData").table();
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->get("aiData").table()->empty());
  EXPECT_TRUE(store->get("aiSurroundData").table()->empty());
  // Loading the module again must keep the same table, compared by pointer; a fresh one would drop
  // whatever scripts had stored in it.
  s().load("xxGlobal");
  EXPECT_EQ(s().global("aiGlobalData").table(), store);
}

}  // namespace
}  // namespace arpg::test
