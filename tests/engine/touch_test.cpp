/*
 * A Director is fed touches by hand, and listeners write what they hear into one shared log, whose
 * exact order is then compared. The start of a touch is offered from front to back; those that
 * answer true claim it and hear its moves and its end or cancellation. A claim by a swallowing
 * listener keeps the touch from everything behind. The nodes have no size yet still hear touches,
 * so a listener has to test the position itself if it matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.hpp"

namespace arpg::engine {
namespace {

// A node with a listener that records what it hears under a name.
struct Recorder {
  // All recorders of a test append to the same log, which is what makes the order between nodes
  // visible.
  std::vector<std::string>* log;
  std::string name;
  bool claims = true;
  // The callbacks capture this, so a recorder must stay in place and outlive every touch sent
  // after attaching. That is why the tests keep recorders as named locals.
  TouchListenerPtr attach(Node& n, bool swallow) {
    auto l = std::make_shared<TouchListener>();
    l->swallow = swallow;
    l->began = [this](const Touch&) {
      // Logged before the answer, so a listener that declines still shows that it was asked.
      log->push_back(name + ".began");
      return claims;
    };
    l->moved = [this](const Touch&) { log->push_back(name + ".moved"); };
    l->ended = [this](const Touch&) { log->push_back(name + ".ended"); };
    l->cancelled = [this](const Touch&) { log->push_back(name + ".cancelled"); };
    n.addTouchListener(l);
    return l;
  }
};

struct TouchTest : ::testing::Test {
  Director d;
  std::vector<std::string> log;
  Recorder rec(std::string name) { return Recorder{&log, std::move(name)}; }
};

TEST_F(TouchTest, FrontToBackChildrenBeforeParentsAndNegativeZBehind) {
  auto window = Node::create();
  auto child = Node::create();
  auto behind = Node::create();
  auto later = Node::create();  // a sibling added later lies in front
  window->addChild(child, 0);
  window->addChild(behind, -1);
  d.ensureScene().addChild(window);
  // scene() can be used here because ensureScene() has just made the scene.
  d.scene()->addChild(later);
  Recorder rw = rec("window"), rc = rec("child"), rb = rec("behind"), rl = rec("later");
  rw.attach(*window, false);
  rc.attach(*child, false);
  rb.attach(*behind, false);
  rl.attach(*later, false);
  d.tap({1, 1});
  // This is the draw order reversed: a child at z 0 is drawn over its parent and hears first,
  // while one at z -1 is drawn under it and hears last. The end follows the same order.
  std::vector<std::string> want{"later.began", "child.began", "window.began", "behind.began",
                                "later.ended", "child.ended", "window.ended", "behind.ended"};
  EXPECT_EQ(log, want);
}

TEST_F(TouchTest, ASwallowingClaimStopsTheTouchAndANonClaimDoesNot) {
  auto below = Node::create();
  auto above = Node::create();
  auto top = Node::create();
  d.ensureScene().addChild(below);
  d.scene()->addChild(above);
  d.scene()->addChild(top);
  Recorder rb = rec("below"), ra = rec("above"), rt = rec("top");
  rt.claims = false;  // answers false: neither claims nor swallows
  rb.attach(*below, true);
  ra.attach(*above, true);
  rt.attach(*top, true);
  d.touchBegan(1, {0, 0});
  d.touchMoved(1, {3, 3});
  d.touchEnded(1, {3, 3});
  // The top listener is set to swallow, but that counts only with a claim, so it hears the start
  // and nothing else. The next one claims and swallows, which leaves the lowest without a single
  // entry.
  std::vector<std::string> want{"top.began", "above.began", "above.moved", "above.ended"};
  EXPECT_EQ(log, want);
}

TEST_F(TouchTest, ANonSwallowingPageAndTheWindowBelowBothHearTheTouch) {
  auto hub = Node::create();
  auto page = Node::create();
  hub->addChild(page);
  d.ensureScene().addChild(hub);
  Recorder rh = rec("hub"), rp = rec("page");
  rh.attach(*hub, true);
  rp.attach(*page, false);
  d.touchBegan(1, {0, 0});
  d.touchMoved(1, {20, 0});
  d.touchEnded(1, {20, 0});
  // Swallowing by the hub affects only what lies behind it, and the page in front has already
  // claimed. Each event goes to both before the next event is sent.
  std::vector<std::string> want{"page.began", "hub.began",  "page.moved",
                                "hub.moved",  "page.ended", "hub.ended"};
  EXPECT_EQ(log, want);
}

// The engine takes a touch away mid-drag (a call arrives): what claimed it hears that it was
// cancelled instead of its end, and the touch is over for good.
TEST_F(TouchTest, ACancelledTouchReachesItsClaimersOnceAndNothingAfterIt) {
  auto below = Node::create();
  auto above = Node::create();
  auto top = Node::create();
  d.ensureScene().addChild(below);
  d.scene()->addChild(above);
  d.scene()->addChild(top);
  Recorder rb = rec("below"), ra = rec("above"), rt = rec("top");
  rt.claims = false;
  rb.attach(*below, false);
  ra.attach(*above, false);
  rt.attach(*top, false);
  d.touchBegan(1, {0, 0});
  d.touchMoved(1, {5, 0});
  d.touchCancelled(1);
  d.touchMoved(1, {9, 0});
  d.touchEnded(1, {9, 0});
  d.touchCancelled(1);
  d.touchCancelled(2);  // a touch that never began
  // The top listener declined, so it hears no cancellation. The later move, end and second cancel
  // of touch 1 find no claimers and add nothing.
  std::vector<std::string> want{"top.began",   "above.began",     "below.began",    "above.moved",
                                "below.moved", "above.cancelled", "below.cancelled"};
  EXPECT_EQ(log, want);
}

TEST_F(TouchTest, ListenersPauseOffSceneAndGoWithTheirNode) {
  auto n = Node::create();
  Recorder r = rec("n");
  auto l = r.attach(*n, true);
  d.ensureScene().addChild(n);
  // The listener stays attached to the node while it is off the scene, so adding the node back is
  // enough to hear again: one start and one end make the two entries.
  n->removeFromParent();
  d.tap({0, 0});
  EXPECT_TRUE(log.empty());
  d.scene()->addChild(n);
  d.tap({0, 0});
  EXPECT_EQ(log.size(), 2u);
  // Both owners have to let go before the node is destroyed: this drops the local one, the next
  // line the scene's. The listener itself survives through l, so its flag can still be read.
  n.reset();
  d.scene()->removeAllChildren();
  EXPECT_FALSE(l->alive);
}

TEST_F(TouchTest, ANodeRemovedInsideItsOwnHandlerHearsNoMoreAndNothingBreaks) {
  auto lone = Node::create();
  auto below = Node::create();
  d.ensureScene().addChild(below);
  Recorder rb = rec("below");
  rb.attach(*below, false);
  Node* raw = lone.get();
  d.scene()->addChild(std::move(lone));  // only the scene holds it
  auto l = std::make_shared<TouchListener>();
  l->began = [this, raw](const Touch&) {
    log.push_back("lone.began");
    // This may drop the last reference to the node while its own callback is running, so raw must
    // not be used afterwards. The callback itself stays alive through the local l.
    raw->removeFromParent();
    return true;
  };
  l->ended = [this](const Touch&) { log.push_back("lone.ended"); };
  raw->addTouchListener(l);
  d.tap({0, 0});
  // The claim goes with the node, so the true it returned brings no end, while the node behind
  // still gets the whole touch.
  std::vector<std::string> want{"lone.began", "below.began", "below.ended"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(d.scene()->children().size(), 1u);
}

TEST_F(TouchTest, AListenerAddedDuringATouchHearsOnlyLaterTouches) {
  auto n = Node::create();
  d.ensureScene().addChild(n);
  Recorder late = rec("late");
  auto l = std::make_shared<TouchListener>();
  // Adding a listener here changes the node's listeners while the touch is being handed out. The
  // newcomer must not be offered that same touch.
  l->began = [&](const Touch&) {
    late.attach(*n, false);
    return false;
  };
  n->addTouchListener(l);
  d.tap({0, 0});
  EXPECT_TRUE(log.empty());
  d.tap({0, 0});
  // The handler attaches the recorder again on the second tap, so only the first entry is checked.
  EXPECT_EQ(log.front(), "late.began");
}

}  // namespace
}  // namespace arpg::engine
