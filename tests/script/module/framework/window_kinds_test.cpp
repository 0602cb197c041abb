#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.hpp"
#include "script/module/framework/overlay.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/tap_window.hpp"
#include "script/platform/engine_access.hpp"
#include "support/script_fixture.hpp"

namespace arpg::script::module {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Value;

// The fixture layout: buttons 100 at (500, 300) and 101 at (800, 300) under child 1.
constexpr const char* kLayout = "ui_ccbi/window.ccbi";

std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}

// An overlay whose button 100 closes it and whose button 101 is its own.
class TestOverlay : public Overlay {
 public:
  TestOverlay(State&, const Value& self) : Overlay(self, "testOverlay") {}
  void build(State& s, Args) {
    engine::NodePtr root = loadLayout(s, kLayout);
    if (!root)
      return;
    bindClose(s, root.get(), 100);
    bindButton(s, root.get(), 101);
  }
  void onButton(State&, engine::Node& sender) override {
    events().push_back("overlay button " + std::to_string(sender.tag()));
  }
};

// A page that takes its taps.
class TestTapPage : public TapWindow<Page> {
 public:
  TestTapPage(State&, const Value& self) : TapWindow(self, "testTapPage") {}
  void build(State& s, Args) { loadLayout(s, kLayout); }
  void onTap(State&, engine::Vec2 p) override {
    events().push_back("tap " + std::to_string(static_cast<int>(p.x)));
  }
};

struct WindowKindsTest : test::ScriptStateTest {
  void SetUp() override {
    events().clear();
    d.layouts().setAssetRoot(ARPG_TEST_FIXTURES);
    ASSERT_TRUE(state.load("script/module/ccbNode"));
    d.ensureScene();
  }
  engine::Node& open(const char* cls) {
    Value window = test::newOf(state, state.global(cls));
    engine::NodePtr node = platform::nodePtrOf(window);
    d.scene()->addChild(node);
    return *node;
  }
};

TEST_F(WindowKindsTest, AnOverlaySwallowsTouchesAndItsCloseButtonClosesItBeforeItsOwnRules) {
  defineWindowClass<TestOverlay>(state, "testOverlay");
  engine::Node& overlay = open("testOverlay");
  ASSERT_EQ(overlay.touchListeners().size(), 1u);
  EXPECT_TRUE(overlay.touchListeners()[0]->swallow);

  d.tap({800, 300});
  EXPECT_EQ(events(), std::vector<std::string>{"overlay button 101"});
  EXPECT_NE(overlay.parent(), nullptr);

  d.tap({500, 300});
  EXPECT_EQ(overlay.parent(), nullptr);
  EXPECT_EQ(events().size(), 1u);  // the close button reached no rule of the overlay's
}

TEST_F(WindowKindsTest, APageLetsTouchesThroughAndTakesOnlyTouchesThatEndAsTaps) {
  defineWindowClass<TestTapPage>(state, "testTapPage");
  engine::Node& page = open("testTapPage");
  ASSERT_EQ(page.touchListeners().size(), 1u);
  EXPECT_FALSE(page.touchListeners()[0]->swallow);

  // Within the slop in x and y: a tap, at the point where it ends.
  d.touchBegan(1, {100, 100});
  d.touchMoved(1, {115, 85});
  d.touchEnded(1, {112, 90});
  // A move past the slop makes a drag, even when the touch comes back.
  d.touchBegan(2, {100, 100});
  d.touchMoved(2, {116, 100});
  d.touchEnded(2, {100, 100});
  // The drag is forgotten with its touch.
  d.tap({200, 100});
  EXPECT_EQ(events(), (std::vector<std::string>{"tap 112", "tap 200"}));
}

}  // namespace
}  // namespace arpg::script::module
