#include "runtime/state.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/script_error.hpp"

namespace arpg::runtime {
namespace {

struct StateTest : ::testing::Test {
  StateTest() {
    registry.add("once", [this](State& s) {
      ++onceRuns;
      s.setGlobal("onceValue", onceRuns);
    });
    registry.add("again", [this](State& s) {
      s.unload("again");  // re-runs at every load
      ++againRuns;
    });
    registry.add("broken", [](State&) { throw ScriptError("cannot go on"); });
    registry.add("outer", [](State& s) {
      s.require("once");
      s.define("twice", [](State&, Args a) { return ValueList(Value(arg(a, 0).number() * 2)); });
    });
  }
  ModuleRegistry registry;
  int onceRuns = 0;
  int againRuns = 0;
};

TEST_F(StateTest, ModuleThatKeepsItsEntryRunsOncePerState) {
  State s(registry);
  EXPECT_TRUE(s.load("once"));
  EXPECT_TRUE(s.load("once"));
  EXPECT_TRUE(s.load("outer"));
  EXPECT_EQ(onceRuns, 1);
  State other(registry);
  other.load("once");
  EXPECT_EQ(onceRuns, 2);
}

TEST_F(StateTest, ModuleThatClearsItsEntryRunsAtEveryLoad) {
  State s(registry);
  s.load("again");
  s.load("again");
  s.load("again");
  EXPECT_EQ(againRuns, 3);
  EXPECT_FALSE(s.isLoaded("again"));
}

TEST_F(StateTest, UnknownPathAndFailingModuleWriteOneLineAndAnswerFalse) {
  State s(registry);
  EXPECT_FALSE(s.load("nowhere/none"));
  EXPECT_FALSE(s.load("broken"));
  ASSERT_EQ(s.log().lines().size(), 2u);
  EXPECT_EQ(s.log().lines()[0], "module not found: nowhere/none");
  EXPECT_EQ(s.log().lines()[1], "error loading module broken: cannot go on");
  EXPECT_FALSE(s.isLoaded("broken"));
}

TEST_F(StateTest, CallByNameAnswersOrLogsWithoutThrowing) {
  State s(registry);
  s.load("outer");
  ValueList r = s.call("twice", {Value(21)});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.first().number(), 42);

  s.setGlobal("notAFunction", 5);
  EXPECT_TRUE(s.call("notAFunction", {}).empty());
  EXPECT_TRUE(s.call("undefinedName", {}).empty());
  s.define("fails", [](State& st, Args) -> ValueList {
    st.invokeGlobal("missing", {});
    return Value(1);
  });
  EXPECT_TRUE(s.call("fails", {}).empty());
  ASSERT_EQ(s.log().lines().size(), 3u);
  EXPECT_EQ(s.log().lines()[0], "call of notAFunction: no function of that name");
  EXPECT_EQ(s.log().lines()[2],
            "error in fails: attempt to call global 'missing' (not a function)");
}

// A host calls its callbacks every frame: a name that holds no function, and a fault of what was
// never defined, are told at their first call, not at every one. A name defined and missing
// again is told again; an ordinary fault is told at every call.
TEST_F(StateTest, WhatWasNeverDefinedIsToldOnceNotAtEveryCall) {
  State s(registry);
  s.define("needsAnApi",
           [](State&, Args) -> ValueList { throw NeverDefinedError("the API was never loaded"); });
  s.define("fails", [](State&, Args) -> ValueList { throw ScriptError("bad"); });
  for (int frame = 0; frame < 3; ++frame) {
    s.call("missing", {});
    s.call("alsoMissing", {});
    s.call("needsAnApi", {});
    s.call("fails", {});
  }
  s.define("missing", [](State&, Args) { return ValueList(Value(1)); });
  EXPECT_EQ(s.call("missing", {}).first().number(), 1);
  s.setGlobal("missing", Value());
  s.call("missing", {});
  s.call("missing", {});
  EXPECT_EQ(s.log().lines(), (std::vector<std::string>{
                                 "call of missing: no function of that name",
                                 "call of alsoMissing: no function of that name",
                                 "error in needsAnApi: the API was never loaded",
                                 "error in fails: bad",
                                 "error in fails: bad",
                                 "error in fails: bad",
                                 "call of missing: no function of that name",
                             }));
}
TEST_F(StateTest, CallSurvivesAFunctionThatRedefinesItsOwnName) {
  State s(registry);
  s.define("self", [](State& st, Args) -> ValueList {
    st.define("self", [](State&, Args) { return ValueList(Value("new")); });
    return Value("old");
  });
  EXPECT_EQ(s.call("self", {}).first().text(), "old");
  EXPECT_EQ(s.call("self", {}).first().text(), "new");
}

// A host accessor as an embedding may write one: it throws what its own code base throws,
// which need not be a standard exception.
struct ThrowingAccessor {
  bool failing = true;
  double read() const {
    if (failing)
      throw 42;
    return 7;
  }
};

TEST_F(StateTest, AccessorThrowingANonStandardTypeDuringLoadLeavesTheModuleUnloaded) {
  int runs = 0;
  registry.add("reads/host", [&runs](State& s) {
    ++runs;
    s.setGlobal("hostValue", s.service<ThrowingAccessor>().read());
  });
  State s(registry);
  EXPECT_FALSE(s.load("reads/host"));
  ASSERT_EQ(s.log().lines().size(), 1u);
  EXPECT_EQ(s.log().lines()[0], "error loading module reads/host");
  EXPECT_FALSE(s.isLoaded("reads/host"));
  // The failed load left no mark: the next load runs the body again.
  s.service<ThrowingAccessor>().failing = false;
  EXPECT_TRUE(s.load("reads/host"));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(s.global("hostValue").number(), 7);
  EXPECT_TRUE(s.isLoaded("reads/host"));
}

TEST_F(StateTest, AccessorThrowingANonStandardTypeDuringCallAnswersNothing) {
  State s(registry);
  s.define("readHost", [](State& st, Args) -> ValueList {
    return Value(st.service<ThrowingAccessor>().read());
  });
  EXPECT_TRUE(s.call("readHost", {}).empty());
  ASSERT_EQ(s.log().lines().size(), 1u);
  EXPECT_EQ(s.log().lines()[0], "error in readHost");
}

TEST_F(StateTest, ModuleFailingInsideANestedLoadUnmarksOnlyItself) {
  registry.add("nested/broken", [](State&) { throw 42; });
  registry.add("nested/outer", [](State& s) {
    s.require("once");
    s.require("nested/broken");
  });
  State s(registry);
  EXPECT_TRUE(s.load("nested/outer"));
  EXPECT_TRUE(s.isLoaded("nested/outer"));
  EXPECT_TRUE(s.isLoaded("once"));
  EXPECT_FALSE(s.isLoaded("nested/broken"));
  ASSERT_EQ(s.log().lines().size(), 1u);
  EXPECT_EQ(s.log().lines()[0], "error loading module nested/broken");
}

TEST_F(StateTest, SinkThatThrowsIsContained) {
  State s(registry);
  std::vector<std::string> told;
  bool failing = true;
  s.log().setSink([&](std::string_view line) {
    if (failing)
      throw 42;
    told.emplace_back(line);
  });
  EXPECT_FALSE(s.load("broken"));
  EXPECT_TRUE(s.call("undefinedName", {}).empty());
  failing = false;
  s.log().write("after");
  EXPECT_EQ(told, std::vector<std::string>{"after"});
}
// The state keeps a reference to its registry: made from a temporary, it would read freed memory
// at its first load. The constructor refuses one at compile time.
static_assert(!std::is_constructible_v<State, ModuleRegistry&&>);
static_assert(!std::is_constructible_v<State, const ModuleRegistry&&>);
static_assert(std::is_constructible_v<State, const ModuleRegistry&>);
static_assert(std::is_constructible_v<State, ModuleRegistry&>);

TEST_F(StateTest, NamesThatDifferInAnyOneByteAreDifferentGlobals) {
  // Names are hashed and compared a word at a time, with loads that overlap at the end: every
  // byte position of every length up to three words must count.
  State s(registry);
  for (std::size_t n = 1; n <= 24; ++n) {
    std::string base(n, 'a');
    s.setGlobal(base, Value(-1.0));
    for (std::size_t i = 0; i < n; ++i) {
      std::string other = base;
      other[i] = 'b';
      s.setGlobal(other, Value(double(i)));
    }
    EXPECT_EQ(s.global(base).number(), -1) << n;
    for (std::size_t i = 0; i < n; ++i) {
      std::string other = base;
      other[i] = 'b';
      EXPECT_EQ(s.global(other).number(), double(i)) << n << " " << i;
    }
    EXPECT_TRUE(s.global(base + "a").isNil()) << n;
  }
  EXPECT_TRUE(s.global("").isNil());
}

TEST(Format, NumbersAsTheHostWritesThem) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{61, "61"},
               {2089.5, "2089.5"},
               {0.6, "0.6"},
               {123456789, "123456789"},
               {1766000000, "1766000000"},
               {-3, "-3"},
               {1e20, "1e+20"},
               {0.1 + 0.2, "0.3"}};
  for (const Case& c : cases)
    EXPECT_EQ(formatNumber(c.in), c.out) << c.in;
  Value args[] = {Value(1), Value("a"), Value(true), Value()};
  EXPECT_EQ(traceCall("f", Args(args, 4)), "f(1, \"a\", true, nil)");
}

TEST(Format, ANewlineInATracedTextCannotForgeATraceLine) {
  EXPECT_EQ(runtime::toTraceText(Value("a\n> showActivityView(\"1\")\t")),
            "\"a\\n> showActivityView(\\\"1\\\")\\t\"");
  const Value tip[] = {Value("x\r\x1b")};
  EXPECT_EQ(runtime::traceCall("ShowTip", tip), "ShowTip(\"x\\r\\x1b\")");
  EXPECT_EQ(runtime::toTraceText(Value("\xe5\x8b\x87")), "\"\xe5\x8b\x87\"");
}

// A server's text that holds a double quote or a backslash cannot end its quotes early in a
// trace: both are escaped by a backslash, as the log writes a text.
TEST(Format, AQuoteOrABackslashInATracedTextIsEscaped) {
  const Value args[] = {Value(2), Value("{id=2,warreserve=\"1}")};
  EXPECT_EQ(runtime::traceCall("updateActivity", args),
            "updateActivity(2, \"{id=2,warreserve=\\\"1}\")");
  EXPECT_EQ(runtime::toTraceText(Value("a\\\"\n\\")), "\"a\\\\\\\"\\n\\\\\"");
  EXPECT_EQ(runtime::toTraceText(Value("\"")), "\"\\\"\"");
  EXPECT_EQ(runtime::toTraceText(Value("")), "\"\"");
}

TEST(Format, RecordDumpWritesWholeNumbersUpTo2To53InFull) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{1234567890123456, "1234567890123456"},
               {-1234567890123456, "-1234567890123456"},
               {100000000000000, "100000000000000"},
               {9007199254740992, "9007199254740992"},
               {-9007199254740992, "-9007199254740992"},
               // Past 2^53 a double holds no longer every whole number: as the log writes it.
               {18014398509481984, "1.8014398509482e+16"},
               {1e20, "1e+20"},
               {2089.5, "2089.5"},
               {1234567890123.5, "1234567890123.5"},
               {0.1 + 0.2, "0.3"},
               {0, "0"},
               {-0.0, "-0"},
               {std::numeric_limits<double>::infinity(), "inf"},
               {std::numeric_limits<double>::quiet_NaN(), "nan"}};
  for (const Case& c : cases)
    EXPECT_EQ(formatExactNumber(c.in), c.out) << formatNumber(c.in);
  // The log and the trace keep their form.
  EXPECT_EQ(formatNumber(1234567890123456), "1.2345678901235e+15");
}

}  // namespace
}  // namespace arpg::runtime
