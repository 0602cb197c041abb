/*
 * Drives actions on nodes by advancing a Director by hand, so time passes only in the steps a test
 * gives. An action is run on a node, moves on while that node is in the scene, and leaves the
 * node's action count when it ends. The cases cover timing, removal and stopping from inside
 * callbacks, and cloning.
 */
#include "engine/action.hpp"

#include <gtest/gtest.h>

#include "engine/director.hpp"

namespace arpg::engine {
namespace {

using namespace actions;

// The fixture holds its own pointer to the node, so tests can still look at it after it has left
// the scene.
struct ActionTest : ::testing::Test {
  Director d;
  NodePtr node = Node::create();
  void SetUp() override { d.ensureScene().addChild(node); }
};

TEST_F(ActionTest, DelayThenCallFiresOnceAtTheDelay) {
  int calls = 0;
  node->runAction(seq(delay(1), call([&](Node&) { ++calls; })));
  d.advance(0.5);
  EXPECT_EQ(calls, 0);
  d.advance(0.5);
  EXPECT_EQ(calls, 1);
  d.advance(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->actionCount(), 0u);
}

// Rounds end at 1, 2 and 3 seconds, and the half second left over counts towards the fourth, so
// another 0.5 is enough to finish it.
TEST_F(ActionTest, RepeatForeverCarriesTimeOverAcrossRounds) {
  int calls = 0;
  node->runAction(repeatForever(seq(delay(1), call([&](Node&) { ++calls; }))));
  d.advance(3.5);  // one long frame still gives every round that fits
  EXPECT_EQ(calls, 3);
  d.advance(0.5);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(node->actionCount(), 1u);
}

// An instant uses up no time, so repeating it until the step's time is spent would never end; one
// round a step is the rule.
TEST_F(ActionTest, RepeatOfAnInstantRunsOncePerStep) {
  int calls = 0;
  node->runAction(repeatForever(call([&](Node&) { ++calls; })));
  d.advance(1);
  d.advance(1);
  EXPECT_EQ(calls, 2);
}

TEST_F(ActionTest, MoveScaleAndFadeReachTheirEnds) {
  node->setPosition(0, 0);
  node->runAction(moveTo(2, {100, 50}));
  node->runAction(scaleTo(1, 3));
  node->runAction(fadeOut(1));
  // The three actions run side by side: after 1 second the move is halfway at x 50, while the
  // scale and the fade are done.
  d.advance(1);
  EXPECT_DOUBLE_EQ(node->position().x, 50);
  EXPECT_DOUBLE_EQ(node->scaleX(), 3);
  EXPECT_EQ(node->opacity(), 0);
  // The step goes 0.5 past the end of the move, which must stop exactly at its target.
  d.advance(1.5);
  EXPECT_EQ(node->position(), (Vec2{100, 50}));
  node->runAction(moveBy(1, {-10, 0}));
  node->runAction(fadeIn(1));
  d.advance(1);
  EXPECT_DOUBLE_EQ(node->position().x, 90);
  EXPECT_EQ(node->opacity(), 255);
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutAndEndsItsOtherActions) {
  int calls = 0;
  node->runAction(repeatForever(seq(delay(0.1), call([&](Node&) { ++calls; }))));
  node->runAction(seq(delay(1), removeSelf()));
  d.advance(1);
  EXPECT_EQ(node->parent(), nullptr);
  EXPECT_EQ(node->actionCount(), 0u);
  // Read only now, as the number of 0.1 second rounds before the removal is not what the test
  // fixes.
  int before = calls;
  d.advance(1);
  EXPECT_EQ(calls, before);
}

TEST_F(ActionTest, ANodeRemovedInsideItsOwnCallbackIsSafe) {
  // Nothing but the scene holds the node: the callback's removal would free it mid-step.
  int after = 0;
  auto lone = Node::create();
  Node* raw = lone.get();
  d.scene()->addChild(std::move(lone));
  raw->runAction(repeatForever(
      seq(call([](Node& n) { n.removeFromParent(); }), call([&](Node&) { ++after; }))));
  d.advance(0.1);
  d.advance(0.1);
  EXPECT_EQ(after, 0);
  // The one child left is the fixture's own node.
  EXPECT_EQ(d.scene()->children().size(), 1u);
}

TEST_F(ActionTest, ActionsPauseOffSceneAndEndWhenCleanedUp) {
  int calls = 0;
  node->runAction(repeatForever(seq(delay(1), call([&](Node&) { ++calls; }))));
  node->removeFromParent(false);  // kept: paused
  d.advance(2);
  EXPECT_EQ(calls, 0);
  d.scene()->addChild(node);
  d.advance(1);
  EXPECT_EQ(calls, 1);
  node->removeFromParent();  // cleaned up: ended
  d.scene()->addChild(node);
  d.advance(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->actionCount(), 0u);
}

TEST_F(ActionTest, AnActionStartedOffSceneWaitsForTheScene) {
  auto later = Node::create();
  int calls = 0;
  later->runAction(seq(delay(1), call([&](Node&) { ++calls; })));
  d.advance(5);
  EXPECT_EQ(calls, 0);
  d.scene()->addChild(later);
  d.advance(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, ClonesAndSecondNodesNeverShareProgress) {
  auto other = Node::create();
  d.scene()->addChild(other);
  auto proto = seq(delay(1), moveBy(1, {10, 0}));
  node->runAction(proto->clone());
  // The first node is halfway through its move when the second one starts. Half a second later the
  // first is at 10 and the second still in its delay, at 0.
  d.advance(1.5);
  other->runAction(proto->clone());
  d.advance(0.5);
  EXPECT_DOUBLE_EQ(node->position().x, 10);
  EXPECT_DOUBLE_EQ(other->position().x, 0);
  EXPECT_DOUBLE_EQ(proto->duration(), 2);
}

TEST_F(ActionTest, StopActionEndsOnlyThatAction) {
  int a = 0, b = 0;
  int ida = node->runAction(repeatForever(seq(delay(1), call([&](Node&) { ++a; }))));
  node->runAction(repeatForever(seq(delay(1), call([&](Node&) { ++b; }))));
  node->stopAction(ida);
  d.advance(1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

// The callback stops its own sequence and also the one started after it, so neither later call may
// run in the same step.
TEST_F(ActionTest, ACallbackThatStopsEveryActionEndsTheStepCleanly) {
  int second = 0;
  node->runAction(seq(call([](Node& n) { n.stopAllActions(); }), call([&](Node&) { ++second; })));
  node->runAction(seq(delay(0), call([&](Node&) { ++second; })));
  d.advance(1);
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace arpg::engine
