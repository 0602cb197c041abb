/*
 * Checks script helpers that are reached as globals: making classes and instances, cloning and
 * dumping records, binding a method to its object, running a module again, and reading record
 * text. Each test has its own session, so globals and log lines do not carry over. The log is part
 * of what is checked, often as the complete list of lines, so an extra message from a helper fails
 * a test. Classes come in two kinds, plain ones whose instances look members up through a
 * prototype and node ones whose instances carry copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/class_helper.hpp"
#include "script/utils/record_dump.hpp"
#include "support/script_fixture.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

struct ExternTest : ::testing::Test {
  State& s() { return t.state(); }
  const std::vector<std::string>& log() { return s().log().lines(); }
  // Leaving out the base passes nil, which makes a class without a super.
  TablePtr makeClass(const char* name, const Value& base = Value()) {
    return classOf(s(), name, base).table();
  }
  TablePtr make(const TablePtr& cls, std::initializer_list<Value> args = {}) {
    return newOf(s(), Value(cls), args).table();
  }
  static Value fn(std::function<ValueList(Args)> body) {
    // Qualified because the member of the same name would hide the free function here. The wrapper
    // drops the State argument, which these bodies do not need.
    return test::fn("f", [body](State&, Args a) { return body(a); });
  }
  TestSession t;
};

// Covers the plain kind: `new` makes a table whose prototype is the class, then runs ctor with the
// instance as argument 0 and the caller's values from 1 on, here 7 and 3.
TEST_F(ExternTest, PlainClassRunsItsConstructorOnTheNewInstance) {
  TablePtr cls = makeClass("RewardRow");
  ASSERT_TRUE(cls);
  EXPECT_EQ(cls->get("__cname").text(), "RewardRow");
  // A class has a ctor before anyone sets one, so an instance can be made without defining it.
  EXPECT_TRUE(cls->get("ctor").isFunction());
  EXPECT_TRUE(cls->get("super").isNil());
  cls->set("ctor", fn([](Args a) {
             a[0].table()->set("id", a[1]);
             a[0].table()->set("count", a[2]);
             return ValueList();
           }));
  TablePtr row = make(cls, {7, 3});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->get("id").number(), 7);
  EXPECT_EQ(row->get("count").number(), 3);
  EXPECT_EQ(row->get("class").table(), cls);
  EXPECT_EQ(row->prototype(), cls);
}

TEST_F(ExternTest, DerivedClassIsASnapshotOfItsBase) {
  TablePtr base = makeClass("ccbNodeLike");
  auto tags = Table::make();
  tags->set("btn", 3);
  base->set("tags", tags);
  // Set before the derivation below, and so part of what the derived class copies.
  base->set("ctor", fn([](Args a) {
              a[0].table()->set("baseRan", true);
              return ValueList();
            }));
  TablePtr window = makeClass("Window", Value(base));
  // Comes after the derivation, so the derived class does not see it. Members meant for derived
  // classes must be set before they are made.
  base->set("later", "added after");
  EXPECT_EQ(window->get("super").table(), base);
  EXPECT_EQ(window->get("__cname").text(), "Window");
  EXPECT_TRUE(window->get("later").isNil());
  // A deep copy: the derived class has tag tables of its own.
  ASSERT_TRUE(window->get("tags").table());
  EXPECT_NE(window->get("tags").table(), tags);
  EXPECT_EQ(window->get("tags").table()->get("btn").number(), 3);
  // `new` of the derived class makes derived instances.
  TablePtr w = make(window);
  EXPECT_EQ(w->get("class").table(), window);
  EXPECT_TRUE(w->get("baseRan").boolean());  // the copied constructor ran on it
}

TEST_F(ExternTest, InstancesShareClassMembersButNotTheirOwnValues) {
  TablePtr cls = makeClass("Page");
  auto tags = Table::make();
  cls->set("tags", tags);
  cls->set("speed", 1);
  TablePtr a = make(cls), b = make(cls);
  // Uses member, which also looks in the prototype; the instances have no tags of their own, so
  // both reach the one table of the class.
  EXPECT_EQ(a->member("tags").table(), b->member("tags").table());
  // The write lands on this instance and hides the class value for it alone, so `b` still reads 1.
  a->set("speed", 5);
  EXPECT_EQ(a->member("speed").number(), 5);
  EXPECT_EQ(b->member("speed").number(), 1);
}

// A number, a string or a boolean as base is treated as no base at all, and nothing is logged
// about it.
TEST_F(ExternTest, UnusableBaseMakesAClassWithoutBase) {
  for (const Value& base : {Value(3), Value("text"), Value(true)}) {
    TablePtr cls = makeClass("Plain", base);
    ASSERT_TRUE(cls);
    EXPECT_TRUE(cls->get("super").isNil());
  }
  EXPECT_TRUE(log().empty());
}

TEST_F(ExternTest, ANodeBaseMakesTheNodeKind) {
  std::vector<double> makerArgs;
  // A function given as base is the maker of nodes. It records its arguments to show later what
  // `new` passes on.
  Value layer = test::fn("layer", [&makerArgs](State& st, Args a) {
    for (const Value& v : a)
      makerArgs.push_back(v.number());
    return ValueList(script::platform::nodeValue(st, engine::Layer::create()));
  });
  TablePtr base = makeClass("LayerBase", layer);
  ASSERT_TRUE(base);
  // The maker is not a class, so it does not appear as super.
  EXPECT_TRUE(base->get("super").isNil());
  base->set("tags", Table::make());
  TablePtr window = makeClass("Window", Value(base));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->get("super").table(), base);
  EXPECT_EQ(window->get("tags").table(), base->get("tags").table());  // shallow, not cloned
  window->set("ctor", fn([](Args a) {
                a[0].table()->set("opened", a[1]);
                return ValueList();
              }));
  TablePtr w = make(window, {4});
  ASSERT_TRUE(w);
  // The instance is the node itself, carrying the members as its own.
  EXPECT_NE(dynamic_cast<engine::Layer*>(script::platform::nodeOf(Value(w))), nullptr);
  // No prototype to fall back on: a member set on the class after this point would not appear on
  // the instance.
  EXPECT_EQ(w->prototype(), nullptr);
  EXPECT_EQ(w->get("class").table(), window);
  EXPECT_EQ(w->get("opened").number(), 4);
  // The 4 went to the maker as well as to ctor.
  EXPECT_EQ(makerArgs, std::vector<double>{4});
  EXPECT_TRUE(log().empty());
}

// Clone has to remember which tables it has already copied. Without that the self reference would
// never end, and `a` and `b`, one table in the source, would become two.
TEST_F(ExternTest, CloneOfASelfReferringRecordRefersToTheCopy) {
  auto src = Table::make();
  auto shared = Table::make();
  src->set("self", src);
  src->set("a", shared);
  src->set("b", shared);
  auto proto = Table::make();
  src->setPrototype(proto);
  TablePtr copy = s().call("clone", {src}).first().table();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, src);
  EXPECT_EQ(copy->get("self").table(), copy);
  EXPECT_NE(copy->get("a").table(), shared);
  EXPECT_EQ(copy->get("a").table(), copy->get("b").table());
  // The prototype is shared with the source, not cloned.
  EXPECT_EQ(copy->prototype(), proto);
  EXPECT_EQ(s().call("clone", {5}).first(), Value(5));
  // Break the cycles that the test made.
  src->set("self", Value());
  // Tables are reference counted, so one that holds itself would never be released.
  copy->set("self", Value());
}

// Records nested as deep as the host can make them: dump and clone stop at their cap with one line
// each, instead of following the nesting until the stack runs out.
TEST_F(ExternTest, DumpAndCloneOfAHundredThousandLevelRecordStopAtTheirCap) {
  // Far beyond the cap of 32, so a walk that followed the nesting by recursion would be likely to
  // exhaust the stack.
  constexpr int kDepth = 100000;
  TablePtr root = Table::make();
  TablePtr at = root;
  for (int i = 0; i < kDepth; ++i) {
    TablePtr next = Table::make();
    at->set("n", next);
    at = next;
  }
  s().call("dumpRecord", {root});
  // With the cap at 32, levels 0 to 32 give 33 opening lines and 33 closing lines, plus the notice
  // between them: 67. The notice is therefore at index 33, and the deepest opening line at index
  // 32, indented by 128 spaces.
  ASSERT_EQ(log().size(), 2 * (script::utils::kMaxDumpDepth + 1) + 1);
  EXPECT_EQ(log()[script::utils::kMaxDumpDepth + 1],
            "[strxxx] dumpRecord: records nested deeper than 32 levels are not written");
  EXPECT_EQ(log()[script::utils::kMaxDumpDepth],
            "[strxxx] " + std::string(4 * script::utils::kMaxDumpDepth, ' ') + "[\"n\"] = {");
  s().log().clear();

  TablePtr copy = s().call("clone", {root}).first().table();
  EXPECT_EQ(log(),
            (std::vector<std::string>{"clone: records nested deeper than 32 levels are left out"}));
  std::size_t levels = 0;
  TablePtr src = root;
  // Walks copy and source side by side to show that each level is a new table. The walk ends where
  // the copy has no "n" left.
  for (TablePtr c = copy; c; c = c->get("n").table()) {
    EXPECT_NE(c, src);
    src = src->get("n").table();
    ++levels;
  }
  // The top record and 32 levels below it, 33 in all.
  EXPECT_EQ(levels, script::utils::kMaxCloneDepth + 1);

  s().log().clear();
  // Deriving a plain class clones its base, so the same cap applies: one line is logged and the
  // class is still made.
  TablePtr cls = makeClass("Deep", Value(root));
  ASSERT_TRUE(cls);
  EXPECT_EQ(cls->get("__cname").text(), "Deep");
  EXPECT_EQ(log().size(), 1u);
}

TEST_F(ExternTest, HandlerPassesTheObjectFirstAndHandsBackEveryAnswer) {
  auto object = Table::make();
  // Answers with two values to show that both come back: 21 doubled is 42, and the argument count
  // is 2 because the object is put in front.
  Value method = fn([object](Args a) {
    EXPECT_EQ(a[0].table(), object);
    return ValueList{Value(a[1].number() * 2), Value(a.size())};
  });
  Value callable = s().call("handler", {object, method}).first();
  ValueList answers = s().invoke(callable, {21});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].number(), 42);
  EXPECT_EQ(answers[1].number(), 2);
}

TEST_F(ExternTest, IncludeRunsAModuleAgainEvenWhenLoaded) {
  int runs = 0;
  // Needs a session of its own, since the counted module has to be in the registry.
  TestSession with(
      [&](runtime::ModuleRegistry& r) { r.add("test/counted", [&](State&) { ++runs; }); });
  auto& st = with.state();
  st.load("test/counted");
  st.load("test/counted");
  // A second load finds the module loaded and does nothing; include runs it regardless.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(st.call("include", {"test/counted"}).first().boolean());
  EXPECT_EQ(runs, 2);
  // An unknown module gives false instead of an error.
  EXPECT_FALSE(st.call("include", {"test/none"}).first().boolean());
}

TEST_F(ExternTest, DifficultyNamesOneToFourOnly) {
  const char* names[] = {"简单", "普通", "困难", "地狱"};
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(s().call("getDifficultStr", {d}).first().text(), names[d - 1]);
    EXPECT_EQ(s().global("copy_difficult").table()->get(d).text(), names[d - 1]);
  }
  // Only whole numbers from 1 to 4 have a name: 1.5 is not rounded, and the string "1" is not
  // converted.
  for (const Value& d : {Value(0), Value(5), Value(1.5), Value("1"), Value()}) {
    EXPECT_TRUE(s().call("getDifficultStr", {d}).first().isNil()) << runtime::toText(d);
  }
}

TEST_F(ExternTest, RecordDumpWritesOneEntryALineAndStopsAtARecordBeingWritten) {
  auto rec = Table::make();
  rec->set("id", 12);
  rec->set("name", "say \"hi\" \\o/");
  auto inner = Table::make();
  inner->append(Value(1));
  // Closes a loop back to the record being dumped. The dump writes such a reference as an empty
  // pair of braces and does not enter it again.
  inner->set("loop", rec);
  rec->set("list", inner);
  // The second argument is the starting level: 1 indents the outermost entries by four spaces. The
  // nil dumped next writes no line.
  s().call("dumpRecord", {rec, 1});
  s().call("dumpRecord", {Value()});
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "[strxxx]     [\"id\"] = 12,",
                       "[strxxx]     [\"name\"] = \"say \\\"hi\\\" \\\\o/\",",
                       "[strxxx]     [\"list\"] = {",
                       "[strxxx]         [1] = 1,",
                       "[strxxx]         [\"loop\"] = {",
                       "[strxxx]         },",
                       "[strxxx]     },",
                   }));
  inner->set("loop", Value());
}

TEST_F(ExternTest, RecordDumpWritesWholeNumbersOf15DigitsAndMoreInFull) {
  auto rec = Table::make();
  // Large whole numbers are used as both key and value, to show that neither is shortened to
  // exponent form. 9007199254740992 is 2 to the power 53.
  rec->set(Value(1234567890123456), 9007199254740992.0);
  rec->set("f", 0.5);
  s().call("dumpRecord", {rec});
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "[strxxx] [1234567890123456] = 9007199254740992,",
                       "[strxxx] [\"f\"] = 0.5,",
                   }));
}

TEST_F(ExternTest, StrTotabelLogsWhatItReadsAndOneLineForAFailure) {
  TablePtr r = s().call("strTotabel", {"{id=1,team=2,count=3,flag=0}"}).first().table();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->get("count").number(), 3);
  // Empty text and a missing argument both give nil with just the "_str = " line, so they do not
  // count as failures.
  EXPECT_TRUE(s().call("strTotabel", {""}).first().isNil());
  EXPECT_TRUE(s().call("strTotabel", {}).first().isNil());
  EXPECT_TRUE(s().call("strTotabel", {"{id=1,team="}).first().isNil());
  // The text "{id=1,team=" is 11 bytes long, so byte 11, counted from 0, is its end, where the
  // value should have begun.
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "_str = {id=1,team=2,count=3,flag=0}",
                       "_str = ",
                       "_str = ",
                       "_str = {id=1,team=",
                       "strTotabel: not a record literal: missing value at byte 11",
                   }));
}

}  // namespace
}  // namespace arpg::test
