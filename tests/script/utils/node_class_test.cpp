/*
 * Checks makeNodeClass directly, without the global that scripts use to make classes. A node class
 * starts from a maker function or from another node class; `new` calls the maker for a node,
 * copies the class members onto it and then runs ctor. The fixture's maker counts its calls and
 * keeps its arguments, which shows when nodes are made and with what.
 */
#include "script/utils/node_class.hpp"

#include <gtest/gtest.h>

#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "support/script_fixture.hpp"

namespace arpg::script::utils {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

struct NodeClassTest : test::ScriptStateTest {
  int made = 0;
  std::vector<double> makerArgs;
  // Reads each argument as a number, so these tests pass only numbers to `new`.
  Value maker = test::fn("makeLayer", [this](State& s, Args a) {
    ++made;
    for (const Value& v : a)
      makerArgs.push_back(v.number());
    return ValueList(platform::nodeValue(s, engine::Layer::create()));
  });
  Value newOf(const Value& cls, std::initializer_list<Value> args) {
    // Qualified because this member hides the free function, which also takes the state.
    return test::newOf(state, cls, args);
  }
};

TEST_F(NodeClassTest, NewMakesANodeCarryingTheClassMembersAndRunsCtor) {
  Value base = makeNodeClass(state, "base", maker);
  const TablePtr& b = base.table();
  EXPECT_EQ(b->get("__cname").text(), "base");
  EXPECT_TRUE(b->get("super").isNil());
  auto tags = Table::make();
  b->set("tags", tags);
  // Argument 0 is the new instance, so the values passed to `new` start at 1: 2 and 3 give a sum
  // of 5.
  b->set("ctor", test::fn("base.ctor", [](State&, Args a) {
           runtime::arg(a, 0).table()->set(
               "sum", runtime::arg(a, 1).number() + runtime::arg(a, 2).number());
           return ValueList();
         }));
  Value one = newOf(base, {Value(2), Value(3)});
  Value two = newOf(base, {Value(4), Value(5)});
  ASSERT_NE(platform::nodeOf(one), nullptr);
  EXPECT_NE(platform::nodeOf(one), platform::nodeOf(two));
  EXPECT_EQ(one.table()->get("sum").number(), 5);
  EXPECT_EQ(one.table()->get("class"), base);
  // Shallow: one tag table for every instance.
  EXPECT_EQ(one.table()->get("tags"), two.table()->get("tags"));
  // new hands its arguments to the maker too.
  EXPECT_EQ(made, 2);
  // Two instances with two arguments each, listed in the order they were made.
  EXPECT_EQ(makerArgs, (std::vector<double>{2, 3, 4, 5}));
}

TEST_F(NodeClassTest, ADerivedClassSnapshotsItsBaseAndNeverRunsTheBaseCtorItself) {
  Value base = makeNodeClass(state, "base", maker);
  int baseCtor = 0;
  // Set before the derivation, so its absence from the run below is not a matter of timing: a
  // derived node class does not take over its base's ctor. A derived class that needs it must call
  // it from its own.
  base.table()->set("ctor", test::fn("base.ctor", [&](State&, Args) {
                      ++baseCtor;
                      return ValueList();
                    }));
  base.table()->set("early", 1);
  Value derived = makeNodeClass(state, "derived", base);
  // Added after the snapshot was taken, so `derived` does not have it.
  base.table()->set("late", 2);
  EXPECT_EQ(derived.table()->get("super"), base);
  EXPECT_EQ(derived.table()->get("early").number(), 1);
  EXPECT_TRUE(derived.table()->get("late").isNil());
  Value instance = newOf(derived, {});
  EXPECT_EQ(baseCtor, 0);
  EXPECT_EQ(instance.table()->get("__cname").text(), "derived");
  EXPECT_EQ(made, 1);  // made by the base's maker
  EXPECT_TRUE(isNodeClassBase(derived));
  EXPECT_TRUE(isNodeClassBase(maker));
  // An ordinary table is refused although a node class is a table too, so being a table is not
  // enough.
  EXPECT_FALSE(isNodeClassBase(Value(Table::make())));
  EXPECT_FALSE(isNodeClassBase(Value(3)));
}

}  // namespace
}  // namespace arpg::script::utils
