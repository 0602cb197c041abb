/*
 * These tests build small trees of nodes and check, through public calls alone, lookup,
 * reparenting, draw order, coordinate conversion, running state and visibility. Local shared
 * pointers hold most nodes as well as their parents do, so a node taken out of the tree can still
 * be asked about its parent or state. Draw order is checked by calling children() again after each
 * change of z, since that read does the sorting. The Director appears only where running state
 * matters, because a node runs only while it hangs under a scene.
 */
#include "engine/node.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/director.hpp"
#include "engine/scroll_view.hpp"

namespace arpg::engine {
namespace {

TEST(NodeTest, ChildrenAreFoundByTagAndNameAndRemovedEveryWay) {
  auto root = Node::create();
  auto a = Node::create();
  auto b = Node::create();
  auto c = Node::create();
  root->addChild(a, 0, 7);
  root->addChild(b, 0, "box");
  root->addChild(c);
  EXPECT_EQ(root->childByTag(7), a.get());
  EXPECT_EQ(root->childByName("box"), b.get());
  EXPECT_EQ(root->childByTag(8), nullptr);
  EXPECT_EQ(a->parent(), root.get());

  // Each of the three children leaves by a different call, so the list is empty only if all three
  // work.
  root->removeChildByTag(7);
  EXPECT_EQ(a->parent(), nullptr);
  root->removeChildByName("box");
  c->removeFromParent();
  EXPECT_TRUE(root->children().empty());

  root->addChild(a);
  root->addChild(b);
  root->removeAllChildren();
  EXPECT_TRUE(root->children().empty());
}

TEST(NodeTest, AddingANodeElsewhereMovesItAndACycleIsRefused) {
  auto p1 = Node::create();
  auto p2 = Node::create();
  auto n = Node::create();
  p1->addChild(n);
  p2->addChild(n);
  EXPECT_TRUE(p1->children().empty());
  EXPECT_EQ(n->parent(), p2.get());
  // Accepting this would close a loop, p2 under n under p2, and a walk up the parents would never
  // end. The call leaves n without children.
  n->addChild(p2);  // p2 is n's parent
  EXPECT_TRUE(n->children().empty());
}

TEST(NodeTest, DrawOrderIsByZThenByArrival) {
  auto root = Node::create();
  auto late = Node::create();
  auto early = Node::create();
  auto back = Node::create();
  // Creation order differs from arrival order on purpose: late was created first but is added
  // second. With equal z the tags must read 1 then 2, so sorting by creation would fail.
  root->addChild(early, 1, 1);
  root->addChild(late, 1, 2);
  root->addChild(back, -1, 3);
  const auto& sorted = root->children();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]->tag(), 3);
  EXPECT_EQ(sorted[1]->tag(), 1);
  EXPECT_EQ(sorted[2]->tag(), 2);
  // Raising z from -1 to 5 takes the child from first place to last, past the two at z 1.
  back->setLocalZOrder(5);
  EXPECT_EQ(root->children().back()->tag(), 3);
}

// Children are put into draw order when the order is next read, not at each add; whatever order
// their z values come in, and after z changes, they read as sorted by z and then by arrival.
TEST(NodeTest, DrawOrderIsByZThenArrivalWhateverOrderTheZValuesComeIn) {
  struct Case {
    const char* name;
    std::vector<int> z;
  };
  std::vector<int> mixed;
  // The values run -5, 5, 4, 3 and so on down to -4, then repeat, so each of the eleven z values
  // occurs over 270 times. So many ties show up a sort that does not keep arrival order.
  for (int i = 0; i < 3000; ++i)
    mixed.push_back((i * 7919) % 11 - 5);
  const Case cases[] = {{"rising", {-2, -1, 0, 0, 1, 3}},
                        {"falling", {3, 1, 0, 0, -1, -2}},
                        {"all equal", {4, 4, 4, 4}},
                        {"zigzag", {0, 2, 1, 2, 0, 1, -1, 2}},
                        {"thousands mixed", mixed}};
  for (const Case& c : cases) {
    auto root = Node::create();
    // The tag records the arrival index, which lets the check below tell the order of children
    // with equal z.
    for (std::size_t i = 0; i < c.z.size(); ++i)
      root->addChild(Node::create(), c.z[i], static_cast<int>(i));
    // A failed ASSERT returns only from this lambda, so the remaining steps and cases still run;
    // the case name in the message tells which one failed.
    auto expectSorted = [&] {
      const auto& kids = root->children();
      ASSERT_EQ(kids.size(), c.z.size()) << c.name;
      for (std::size_t i = 1; i < kids.size(); ++i) {
        int za = kids[i - 1]->localZOrder(), zb = kids[i]->localZOrder();
        ASSERT_TRUE(za < zb || (za == zb && kids[i - 1]->tag() < kids[i]->tag()))
            << c.name << " at " << i;
      }
    };
    expectSorted();
    // A change of z moves the child among its siblings at the next read.
    Node* first = root->children().front().get();
    // 100 is above every z in the cases, so this child must end up last on its own. In the "all
    // equal" case it goes from the front, with tag 0, to behind tags 1 to 3.
    first->setLocalZOrder(100);
    EXPECT_EQ(root->children().back().get(), first) << c.name;
    expectSorted();
  }
}

TEST(NodeTest, SpaceConversionGoesThroughParentsScaleAnchorAndScrollOffsets) {
  auto root = Node::create();
  auto parent = Node::create();
  // The parent has no content size, so its anchor shifts nothing: a point x of the parent lies at
  // 100 + 2x in the world, and y at 50 + 2y.
  parent->setPosition(100, 50);
  parent->setScale(2);
  auto child = Node::create();
  child->setContentSize({40, 20});
  // Half of 40 x 20 is (20, 10), so that local point lands on the child's position, and the
  // child's own origin lies at (-10, 0) of the parent.
  child->setAnchorPoint({0.5, 0.5});
  child->setPosition(10, 10);
  root->addChild(parent);
  parent->addChild(child);
  // The child's centre sits at (10, 10) of the parent, which is (120, 70) in the world.
  Vec2 w = child->convertToWorldSpace({20, 10});
  EXPECT_DOUBLE_EQ(w.x, 120);
  EXPECT_DOUBLE_EQ(w.y, 70);
  // The way back undoes each step: (120 - 100) / 2 = 10, less the position 10, plus the anchor's
  // 20, gives 20. Dividing by the scale may round, hence the tolerance.
  Vec2 back = child->convertToNodeSpace({120, 70});
  EXPECT_NEAR(back.x, 20, 1e-9);
  EXPECT_NEAR(back.y, 10, 1e-9);

  auto view = ScrollView::create({100, 100});
  view->setScrolledSize({100, 300});
  view->setContentOffset({0, -120});
  auto cell = Node::create();
  cell->setContentSize({100, 50});
  cell->setPosition(0, 150);
  view->container()->addChild(cell);
  // Scrolled down by 120: the cell's origin is at y 30 of the view.
  EXPECT_DOUBLE_EQ(cell->convertToWorldSpace({0, 0}).y, 30);
  // World y 60 is 30 within the cell, inside its height of 50; y 81 is 51, just past the top edge.
  EXPECT_TRUE(cell->contentHolds(cell->convertToNodeSpace({50, 60})));
  EXPECT_FALSE(cell->contentHolds(cell->convertToNodeSpace({50, 81})));
}

TEST(NodeTest, RotationTurnsClockwise) {
  auto n = Node::create();
  n->setRotation(90);
  Vec2 p = n->convertToWorldSpace({10, 0});
  // The y axis points up, so a quarter turn clockwise takes the x axis to negative y. The cosine
  // of 90 degrees is not exactly zero in floating point.
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, -10, 1e-9);
}

TEST(NodeTest, RunningFollowsTheSceneBothWays) {
  Director d;
  auto n = Node::create();
  auto kid = Node::create();
  n->addChild(kid);
  EXPECT_FALSE(kid->isRunning());
  // The child was attached before its parent joined the scene, so the running state has to travel
  // down the existing subtree.
  d.ensureScene().addChild(n);
  EXPECT_TRUE(n->isRunning());
  EXPECT_TRUE(kid->isRunning());
  auto late = Node::create();
  // Here the parent is already running, so the newcomer must take up the state as it is added.
  kid->addChild(late);
  EXPECT_TRUE(late->isRunning());
  // Removing only the top node stops the whole subtree, down to the node two levels below.
  n->removeFromParent();
  EXPECT_FALSE(kid->isRunning());
  EXPECT_FALSE(late->isRunning());
}

TEST(NodeTest, ShownNeedsEveryAncestorVisible) {
  auto a = Node::create();
  auto b = Node::create();
  a->addChild(b);
  EXPECT_TRUE(b->isShown());
  a->setVisible(false);
  // isVisible() reports the node's own flag, which hiding the parent leaves alone; isShown() also
  // takes the ancestors into account.
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(b->isShown());
}

}  // namespace
}  // namespace arpg::engine
