/*
 * Checks the wrapper that turns a script-side body into a plain engine callback: what it answers
 * when the body throws, what it hands the body, and what it does once its owner or its state is
 * gone. Most cases wrap a lambda under a short name, call the result directly, then read the
 * answer and the state's log, where a fault is reported under that name. The last case reaches its
 * callback through a scheduled node action instead.
 */
#include "script/platform/engine_callback.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/table_view.hpp"
#include "runtime/function.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/schedule.hpp"

namespace arpg::script::platform {
namespace {

using runtime::State;

struct EngineCallbackTest : ::testing::Test {
  State state{allModules()};
  std::vector<std::string> lines() const { return state.log().lines(); }
};

TEST_F(EngineCallbackTest, AFaultIsOneLineAndANeutralAnswerOfEveryKind) {
  // The body has no return statement, so its result is void and it can serve only the void
  // callback below; the bodies of the other kinds must spell out the type they would have
  // returned.
  auto fail = [](State&, auto&&...) { throw std::runtime_error("broken"); };
  auto flag = engineCallback<bool(int)>(
      state, "a flag", [](State&, int) -> bool { throw std::runtime_error("broken"); });
  auto count = engineCallback<std::size_t()>(
      state, "a count", [](State&) -> std::size_t { throw std::runtime_error("broken"); });
  auto cell = engineCallback<engine::TableViewCellPtr()>(
      state, "a cell", [](State&) -> engine::TableViewCellPtr { throw 42; });
  auto size = engineCallback<engine::Size()>(
      state, "a size", [](State&) -> engine::Size { throw std::runtime_error("broken"); });
  auto step = engineCallback<void(engine::Node&)>(state, "a step", fail);
  engine::NodePtr node = engine::Node::create();
  EXPECT_FALSE(flag(1));
  EXPECT_EQ(count(), 0u);
  EXPECT_EQ(cell(), nullptr);
  EXPECT_EQ(size(), (engine::Size{0, 0}));
  step(*node);
  // A throw of no standard type has no reason to give.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "error in a flag: broken", "error in a count: broken", "error in a cell",
                         "error in a size: broken", "error in a step: broken"}));
}

TEST_F(EngineCallbackTest, TheBodyIsHandedTheStateAndTheArgumentsAndAnswersForItself) {
  engine::NodePtr node = engine::Node::create();
  node->setTag(7);
  // The state goes in front of the engine's own arguments, and the node arrives by reference: tag
  // 7 plus 3 gives 10.
  auto tagPlus = engineCallback<int(engine::Node&, int)>(state, "tag",
                                                         [this](State& s, engine::Node& n, int k) {
                                                           EXPECT_EQ(&s, &state);
                                                           return n.tag() + k;
                                                         });
  EXPECT_EQ(tagPlus(*node, 3), 10);
  EXPECT_TRUE(lines().empty());
}

TEST_F(EngineCallbackTest, ACallbackForAnOwnerThatIsGoneDoesNothing) {
  struct Page {
    int presses = 0;
  };
  auto page = std::make_shared<Page>();
  // The owner is held weakly, so the callback does not keep the page alive; the body gets a plain
  // Page& and needs no check of its own.
  auto press =
      engineCallback<bool(int)>(state, "press", std::weak_ptr(page), [](State&, Page& p, int by) {
        p.presses += by;
        return true;
      });
  EXPECT_TRUE(press(2));
  EXPECT_EQ(page->presses, 2);
  // This drops the only strong reference. The next press answers false like a fault does, but a
  // gone owner is no error, so the log stays empty.
  page.reset();
  EXPECT_FALSE(press(2));
  EXPECT_TRUE(lines().empty());
}

// A node the embedding keeps past its state: its scheduled call reaches no state, and nothing
// of the gone state is touched (the sanitizers watch).
TEST(EngineCallbackLifeTest, ACallbackKeptPastItsStateDoesNothing) {
  // Declared outside the block so that the node, with the action scheduled on it, outlives the
  // state.
  engine::NodePtr node = engine::Node::create();
  int calls = 0;
  {
    State state(allModules());
    runtime::Value count(runtime::makeFunction("count", [&calls](State&, runtime::Args) {
      ++calls;
      return runtime::ValueList();
    }));
    utils::scheduleOn(state, nodeValue(state, node), count, 0);
    // Proves the schedule is live while the state exists; without this the unchanged count at the
    // end would show nothing.
    node->stepActions(0.1);
    ASSERT_EQ(calls, 1);
  }
  node->stepActions(0.1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace arpg::script::platform
