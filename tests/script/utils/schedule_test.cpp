/*
 * Drives the script global `schedule` against simulated time and checks when its callback runs.
 * The fixture puts a node in the scene and records the argument of each call; tests then advance
 * the director, and move, stop or drop the node. The timer belongs to the node as an action, so
 * its life follows the node's.
 */
#include "script/utils/schedule.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::utils {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

struct ScheduleTest : ::testing::Test {
  State state{allModules()};
  engine::Director& d = platform::engineOf(state);
  std::vector<Value> calls;
  // Captures the fixture to append to `calls`, which records both how often and with what the
  // callback ran.
  Value callback{runtime::makeFunction("tick", [this](State&, Args a) {
    calls.push_back(runtime::arg(a, 0));
    return ValueList();
  })};
  engine::NodePtr node = engine::Node::create();
  Value nodeRec;
  void SetUp() override {
    ASSERT_TRUE(state.load("utils/extern"));
    d.ensureScene().addChild(node);
    nodeRec = platform::nodeValue(state, node);
  }
};

TEST_F(ScheduleTest, FirstCallsOneDelayAfterStartThenEveryDelayPassingTheNode) {
  Value id = state.call("schedule", {nodeRec, callback, Value(1)}).first();
  EXPECT_TRUE(id.isNumber());
  d.advance(0.99);
  EXPECT_TRUE(calls.empty());
  d.advance(0.01);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], nodeRec);
  // Calls fall at 2 and 3 seconds, which with the first makes three.
  d.advance(2);
  EXPECT_EQ(calls.size(), 3u);
  // The number that `schedule` returned is what stops the action on its node.
  node->stopAction(static_cast<int>(id.number()));
  d.advance(5);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ScheduleTest, StopsWithItsNodeAndPausesOffScene) {
  state.call("schedule", {nodeRec, callback, Value(1)});
  // Passing false keeps the action, merely paused: the three seconds off scene do not count, and a
  // full second is still needed after the return.
  node->removeFromParent(false);
  d.advance(3);
  EXPECT_TRUE(calls.empty());
  d.scene()->addChild(node);
  d.advance(1);
  EXPECT_EQ(calls.size(), 1u);
  // Without the false the action is dropped too, so putting the node back does not revive it.
  node->removeFromParent();
  d.scene()->addChild(node);
  d.advance(3);
  EXPECT_EQ(calls.size(), 1u);
  // The node gone altogether: its record no longer reaches it and nothing runs.
  node->removeFromParent();
  node.reset();
  d.advance(3);
  EXPECT_EQ(platform::nodeOf(nodeRec), nullptr);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ScheduleTest, ACallbackThatRemovesItsNodeOrFailsIsSafe) {
  Value remover(runtime::makeFunction("remover", [](State&, Args a) {
    platform::nodeOf(runtime::arg(a, 0))->removeFromParent();
    return ValueList();
  }));
  Value failing(runtime::makeFunction("failing", [](State& s, Args) {
    s.invokeGlobal("noSuchFunction", {});
    return ValueList();
  }));
  auto other = engine::Node::create();
  d.scene()->addChild(other);
  state.call("schedule", {platform::nodeValue(state, other), failing, Value(1)});
  state.call("schedule", {nodeRec, remover, Value(1)});
  // From here the remover's call takes away the node's last lasting owner while its own action is
  // running.
  node.reset();  // only the scene holds it
  d.advance(2);
  EXPECT_EQ(d.scene()->children().size(), 1u);
  d.advance(0);  // a node handed to a script is kept to the next step, then it goes
  EXPECT_EQ(platform::nodeOf(nodeRec), nullptr);
  EXPECT_TRUE(state.log().contains("error in schedule"));
}

TEST_F(ScheduleTest, BadArgumentsAreOneLineAndNoAction) {
  state.call("schedule", {Value(3), callback, Value(1)});
  state.call("schedule", {nodeRec, Value(), Value(1)});
  state.call("schedule", {nodeRec, callback, Value("soon")});
  // A refused call must leave nothing behind on the node, even where only the callback or the
  // delay was bad.
  EXPECT_EQ(node->actionCount(), 0u);
  EXPECT_EQ(state.log().lines().size(), 3u);
}

}  // namespace
}  // namespace arpg::script::utils
