/*
 * Sends touches through a Director to buttons in its scene and counts the events their handlers
 * get. A touch is tested against the button's area, a button that claims it keeps it from nodes
 * below, and the end is reported as inside or outside by where the finger lifts. The last test
 * covers how a button gets its size.
 */
#include "engine/control_button.hpp"

#include <gtest/gtest.h>

#include "engine/director.hpp"
#include "support/stand_in_surface.hpp"

namespace arpg::engine {
namespace {

// The handlers capture this fixture and raise its three counters, so a test reads the counters to
// learn which events were fired.
struct ButtonTest : ::testing::Test {
  Director d;
  std::shared_ptr<ControlButton> button = ControlButton::create();
  int down = 0, inside = 0, outside = 0;
  void SetUp() override {
    button->setPreferredSize({100, 40});
    button->setPosition(200, 100);  // centred: covers x 150-250, y 80-120
    button->addHandler(kTouchDown, [this](ControlButton&, ControlEvent) { ++down; });
    button->addHandler(kTouchUpInside, [this](ControlButton&, ControlEvent) { ++inside; });
    button->addHandler(kTouchUpOutside, [this](ControlButton&, ControlEvent) { ++outside; });
    d.ensureScene().addChild(button);
  }
};

TEST_F(ButtonTest, APressFiresDownAndUpInsideOnce) {
  d.tap({200, 100});
  EXPECT_EQ(down, 1);
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(outside, 0);
}

// The touch begins on the button, so it stays the button's until it ends; x 300 is past the right
// edge at 250, which makes the end an outside one.
TEST_F(ButtonTest, ATouchThatLeavesTheButtonFiresNoUpInside) {
  d.touchBegan(1, {200, 100});
  d.touchMoved(1, {300, 100});
  d.touchEnded(1, {300, 100});
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(outside, 1);
}

TEST_F(ButtonTest, DisabledHiddenOrMissedButtonsFireNothing) {
  button->setEnabled(false);
  d.tap({200, 100});
  button->setEnabled(true);
  button->setVisible(false);
  d.tap({200, 100});
  button->setVisible(true);
  // One unit left of the edge at x 150.
  d.tap({149, 100});
  EXPECT_EQ(down + inside + outside, 0);
  // Disabled in the middle of a press: the end fires nothing.
  d.touchBegan(1, {200, 100});
  button->setEnabled(false);
  d.touchEnded(1, {200, 100});
  // The down counter is left out, because this press began while the button was enabled.
  EXPECT_EQ(inside + outside, 0);
}

TEST_F(ButtonTest, AButtonSwallowsWhatItClaims) {
  int below = 0;
  auto back = Node::create();
  auto l = std::make_shared<TouchListener>();
  l->began = [&](const Touch&) {
    ++below;
    return true;
  };
  back->addTouchListener(l);
  // Order -1 puts the node under the button, so it sees only touches that the button lets through.
  d.scene()->addChild(back, -1);
  d.tap({200, 100});
  EXPECT_EQ(below, 0);
  d.tap({10, 10});
  EXPECT_EQ(below, 1);
}

// After the move the scene alone owns the button, so the first handler drops its last lasting
// owner while the press is still being handed out.
TEST_F(ButtonTest, AHandlerThatRemovesItsButtonIsSafe) {
  auto lone = ControlButton::create();
  lone->setPreferredSize({10, 10});
  lone->setPosition(500, 500);
  int after = 0;
  lone->addHandler(kTouchUpInside, [](ControlButton& b, ControlEvent) { b.removeFromParent(); });
  lone->addHandler(kTouchUpInside, [&](ControlButton&, ControlEvent) { ++after; });
  d.scene()->addChild(std::move(lone));
  d.tap({500, 500});
  EXPECT_EQ(after, 1);  // the press was one event: every handler of it runs
  EXPECT_EQ(d.scene()->children().size(), 1u);
}

TEST_F(ButtonTest, SizeComesFromPreferredSizeElseBackgroundElseTitle) {
  auto surface = std::make_shared<StandInSurface>();
  surface->addFrame("bg.png", {80, 30});
  auto b = ControlButton::create();
  b->setTitle(surface, "OK", "f.ttf", 20);
  // Two letters of 10 each and a line height of 1.25 times the font size 20 give 20 by 25.
  EXPECT_EQ(b->contentSize(), (Size{20, 25}));
  b->setBackground(ControlState::Normal, Scale9Sprite::createWithFrame(*surface, "bg.png"));
  EXPECT_EQ(b->contentSize(), (Size{80, 30}));
  b->setPreferredSize({120, 50});
  EXPECT_EQ(b->background(ControlState::Normal)->preferredSize(), (Size{120, 50}));
  // The title is the one label among the button's children.
  const Label* title = nullptr;
  for (const NodePtr& c : b->children()) {
    if (const auto* l = dynamic_cast<const Label*>(c.get()))
      title = l;
  }
  ASSERT_NE(title, nullptr);
  // Half of 120 by 50: the title is centred in the new size.
  EXPECT_EQ(title->position(), (Vec2{60, 25}));
}

}  // namespace
}  // namespace arpg::engine
