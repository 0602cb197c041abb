/*
 * Builds window classes over ccbNode, puts their windows into a scene and checks, through
 * simulated touches, which handlers run and in what order. A typical test derives a class whose
 * constructor loads a layout and whose handlers write their names into events, makes a window,
 * places it and then taps. Button handlers are fixed when the window registers its buttons, so a
 * class must have its overrides before the window is made. Faults are looked for in the log, since
 * they must not escape as exceptions.
 */
#include "script/module/framework/ccb_node.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/node_class.hpp"
#include "support/script_fixture.hpp"
#include "support/stand_in_surface.hpp"

namespace arpg::script::module {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

// Builds the argument of ccbNode's constructor: f is the layout file and l the listener option.
// Left nil, l gives a window that swallows touches; false lets them through to what lies below.
TablePtr options(const char* file, Value l = Value()) {
  auto o = Table::make();
  o->set("f", file);
  o->set("l", l);
  return o;
}

using test::fn;

struct CcbNodeTest : test::ScriptStateTest {
  // The handlers made by derive append here through the fixture pointer, so the order of entries
  // is the order of the calls. A test that touches twice clears it in between.
  std::vector<std::string> events;

  void SetUp() override {
    d.layouts().setAssetRoot(ARPG_TEST_FIXTURES);
    test::standInOf(d).addFrame("row_bg.png", {400, 100});
    ASSERT_TRUE(state.load("script/module/ccbNode"));
    // The scene must exist before place is used, which adds to it without a check.
    d.ensureScene();
  }

  // A window class as the window modules make it: `class`(name, ccbNode).
  Value classOver(const std::string& name) {
    return test::classOf(state, name, state.global("ccbNode"));
  }

  // A class derived from ccbNode whose constructor loads `file` with the listener option `l`
  // and, when `buttons`, registers buttons 100 and 101.
  Value derive(const std::string& name, const char* file, Value l, bool buttons,
               bool overrideButton = true) {
    Value cls = classOver(name);
    const TablePtr& c = cls.table();
    // The lambda keeps file as a bare pointer, so the text has to outlive the class; string
    // literals do.
    c->set("ctor", fn(name + ".ctor", [file, l, buttons](State& s, Args a) {
             Value self = runtime::arg(a, 0);
             Value super = self.table()->get("super");
             // The class's own ctor stands in place of the base one, so the base must be called by
             // hand with self in front. Without this call no layout is loaded and _ccb stays nil.
             s.invoke(super.table()->get("ctor"), {self, Value(options(file, l))});
             if (buttons) {
               Value ccb = self.table()->get("_ccb");
               // Needs a loaded layout: for a file that cannot be read _ccb is nil and there is no
               // root to search, so such a class must be derived with buttons false.
               engine::Node* root = platform::nodeOf(ccb)->childByTag(1);
               for (int tag : {100, 101}) {
                 platform::callMethod(
                     s, self, "registerControlEvent",
                     {platform::nodeValue(s, root->childByTag(tag)->shared_from_this())});
               }
             }
             return ValueList();
           }));
    // When this is skipped, the class keeps the OnButton it took from ccbNode, and presses leave
    // no entry in events.
    if (overrideButton) {
      c->set("OnButton", fn(name + ".OnButton", [this, name](State&, Args a) {
               // The tag of the pressed button is part of the entry, as in "testWindow.OnButton
               // 100", so a test can tell the two buttons apart.
               events.push_back(name + ".OnButton " +
                                std::to_string(platform::nodeOf(runtime::arg(a, 1))->tag()));
               return ValueList();
             }));
    }
    for (const char* h : {"onTouchBegan", "onTouchMoved", "onTouchEnded"}) {
      // Fetched before the wrapper takes its place under the same name; a lookup inside the
      // wrapper would find the wrapper itself and recurse. The base's result is handed back, so
      // recording does not change how the touch is treated.
      Value base = c->get(h);
      c->set(h, fn(name + "." + h, [this, name, h, base](State& s, Args a) {
               events.push_back(name + "." + h);
               return s.invoke(base, a);
             }));
    }
    registerLayoutController(state, cls);
    return cls;
  }

  Value make(const Value& cls) { return test::newOf(state, cls); }
  engine::Node& place(const Value& window, engine::Node* parent = nullptr) {
    // The parent takes its own share of the node, so the returned reference stays good while the
    // node hangs there, even after the script value is gone.
    engine::NodePtr n = platform::nodePtrOf(window);
    (parent ? *parent : *d.scene()).addChild(n);
    return *n;
  }
};

TEST_F(CcbNodeTest, TheWindowIsALayerCarryingItsLayoutAndClassMembers) {
  Value win = make(derive("testWindow", "ui_ccbi/window.ccbi", Value(), true));
  engine::Node* node = platform::nodeOf(win);
  ASSERT_NE(dynamic_cast<engine::Layer*>(node), nullptr);
  Value ccb = win.table()->get("_ccb");
  ASSERT_NE(platform::nodeOf(ccb), nullptr);
  EXPECT_EQ(platform::nodeOf(ccb)->parent(), node);
  EXPECT_EQ(win.table()->get("class").table()->get("__cname").text(), "testWindow");
  EXPECT_TRUE(win.table()->get("CallBack").isTable());
  // Each window has a callback table of its own, so an entry added for one window does not land in
  // the class-wide table.
  EXPECT_NE(win.table()->get("CallBack"), state.global("ccbNode").table()->get("CallBack"));
  EXPECT_TRUE(d.controllers().has("testWindow"));
  EXPECT_EQ(node->touchListeners().size(), 1u);
  EXPECT_TRUE(node->touchListeners()[0]->swallow);
}

TEST_F(CcbNodeTest, ClassOverCcbNodeMakesANodeClassThatSnapshotsItsBase) {
  Value ccb = state.global("ccbNode");
  Value cls = classOver("snap");
  const TablePtr& c = cls.table();
  ASSERT_TRUE(c);
  EXPECT_TRUE(utils::isNodeClassBase(cls));
  EXPECT_EQ(c->get("super"), ccb);
  EXPECT_EQ(c->get("__cname").text(), "snap");
  // Its constructor is an empty one of its own, not ccbNode's.
  EXPECT_NE(c->get("ctor"), ccb.table()->get("ctor"));
  EXPECT_EQ(c->get("swallowTouches"), ccb.table()->get("swallowTouches"));
  // The class copied its base's members when it was made, so a member added to ccbNode afterwards
  // does not show up in it.
  ccb.table()->set("addedLater", 1);
  EXPECT_TRUE(c->get("addedLater").isNil());
  ccb.table()->set("addedLater", Value());

  // `new` makes a layer that carries the members; the empty ctor loads no layout.
  auto tags = Table::make();
  // A table set on the class is shared, not copied: both windows below hold the same one, so a
  // change through one shows in the other. A field set on a window, like speed, stays with that
  // window.
  c->set("tags", tags);
  Value a = make(cls), b = make(cls);
  ASSERT_NE(dynamic_cast<engine::Layer*>(platform::nodeOf(a)), nullptr);
  EXPECT_EQ(a.table()->get("class"), cls);
  EXPECT_EQ(a.table()->get("tags").table(), tags);
  EXPECT_EQ(b.table()->get("tags").table(), tags);
  EXPECT_TRUE(a.table()->get("_ccb").isNil());
  a.table()->set("speed", 5);
  EXPECT_TRUE(b.table()->get("speed").isNil());
  EXPECT_TRUE(state.log().lines().empty());
}

TEST_F(CcbNodeTest, EveryWindowClassIsTheControllerOfItsName) {
  EXPECT_TRUE(d.controllers().has("ccbNode"));
  // Shows that the name is free beforehand, so the check after it can only pass because making the
  // class registered it.
  EXPECT_FALSE(d.controllers().has("activityMain"));
  Value hub = classOver("activityMain");
  EXPECT_TRUE(d.controllers().has("activityMain"));
  // A class derived from a window class is a window class too; a plain class is not.
  test::classOf(state, "signInPage", hub);
  EXPECT_TRUE(d.controllers().has("signInPage"));
  test::classOf(state, "plainRecord");
  EXPECT_FALSE(d.controllers().has("plainRecord"));
}

TEST_F(CcbNodeTest, AWindowsOwnCallbacksFallBackToTheClassWideOnes) {
  Value cls = classOver("cbWindow");
  Value shared = fn("shared", [](State&, Args) { return ValueList(); });
  cls.table()->get("CallBack").table()->set("onShared", shared);
  const TablePtr& c = cls.table();
  c->set(
      "ctor", fn("cbWindow.ctor", [](State& s, Args a) {
        Value self = runtime::arg(a, 0);
        Value super = self.table()->get("super");
        return s.invoke(super.table()->get("ctor"), {self, Value(options("ui_ccbi/window.ccbi"))});
      }));
  Value w = test::newOf(state, cls);
  ASSERT_TRUE(w.isTable());
  // On this table get sees only its own entries, while member goes on to the class-wide table.
  TablePtr own = w.table()->get("CallBack").table();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->get("onShared").isNil());   // not its own entry ...
  EXPECT_EQ(own->member("onShared"), shared);  // ... but found through the class
}

TEST_F(CcbNodeTest, APressReachesOnButtonOnceAndALeavingTouchReachesNothing) {
  Value win = make(derive("testWindow", "ui_ccbi/window.ccbi", Value(), true));
  place(win);
  d.tap({500, 300});
  EXPECT_EQ(events, std::vector<std::string>{"testWindow.OnButton 100"});
  events.clear();
  // The press starts on the button at x 500 and is released at x 700, outside it. It counts
  // neither as a button press nor as a touch on the window.
  d.touchBegan(1, {500, 300});
  d.touchMoved(1, {700, 300});
  d.touchEnded(1, {700, 300});
  EXPECT_TRUE(events.empty());
  // The button swallowed the press; a touch beside it reaches the window's handlers.
  d.tap({10, 10});
  // A tap is a start and an end without a move, hence two entries and not three.
  std::vector<std::string> want{"testWindow.onTouchBegan", "testWindow.onTouchEnded"};
  EXPECT_EQ(events, want);
}

TEST_F(CcbNodeTest, HandlersAreTheMethodsAsTheyWereWhenBound) {
  Value win = make(derive("testWindow", "ui_ccbi/window.ccbi", Value(), true));
  // Set on the finished window, whose constructor has already registered the button with the
  // class's method; the replacement is never called.
  win.table()->set("OnButton", fn("late", [this](State&, Args) {
                     events.push_back("late");
                     return ValueList();
                   }));
  place(win);
  d.tap({500, 300});
  EXPECT_EQ(events, std::vector<std::string>{"testWindow.OnButton 100"});
}

TEST_F(CcbNodeTest, AWindowThatKeepsTheBaseOnButtonIgnoresPresses) {
  Value win = make(derive("plain", "ui_ccbi/window.ccbi", Value(), true, false));
  place(win);
  d.tap({500, 300});
  EXPECT_TRUE(events.empty());
  // An empty event list alone would also fit a press that failed, so the log has to show that none
  // did.
  EXPECT_FALSE(state.log().contains("error"));
}

TEST_F(CcbNodeTest, APageWithLFalseAndTheWindowBelowBothSeeTheTouch) {
  Value hub = make(derive("hub", "ui_ccbi/window.ccbi", Value(), false));
  Value page = make(derive("page", "ui_ccbi/row.ccbi", Value(false), false));
  engine::Node& h = place(hub);
  place(page, &h);
  d.touchBegan(1, {50, 50});
  d.touchMoved(1, {60, 50});
  d.touchEnded(1, {60, 50});
  // The page lies above the hub and is asked first in each phase. As it does not swallow, the hub
  // gets the same phase before the next one starts.
  std::vector<std::string> want{"page.onTouchBegan", "hub.onTouchBegan",  "page.onTouchMoved",
                                "hub.onTouchMoved",  "page.onTouchEnded", "hub.onTouchEnded"};
  EXPECT_EQ(events, want);
}

TEST_F(CcbNodeTest, AFullWindowKeepsTouchesFromWhatLiesBelow) {
  Value below = make(derive("below", "ui_ccbi/row.ccbi", Value(false), false));
  // Placed last, so it lies on top, and its nil l makes it swallow. The lower window's own l of
  // false does not help it: what the upper one does decides.
  Value over = make(derive("over", "ui_ccbi/row.ccbi", Value(), false));
  place(below);
  place(over);
  d.tap({50, 50});
  std::vector<std::string> want{"over.onTouchBegan", "over.onTouchEnded"};
  EXPECT_EQ(events, want);
}

TEST_F(CcbNodeTest, AWindowRemovedInsideItsOwnButtonHandlerIsSafe) {
  Value cls = derive("closer", "ui_ccbi/window.ccbi", Value(), true);
  // Replaces the recording handler from derive, and must come before make, which binds whatever
  // the class holds at that moment.
  cls.table()->set("OnButton", fn("closer.OnButton", [](State&, Args a) {
                     platform::nodeOf(runtime::arg(a, 0))->removeFromParent();
                     return ValueList();
                   }));
  {
    // The inner block lets go of the script value, so the handler later removes the window while
    // its own press is still being delivered.
    Value win = make(cls);
    place(win);
  }
  d.advance(0);  // nothing but the scene holds the window now
  d.tap({500, 300});
  EXPECT_TRUE(d.scene()->children().empty());
  // The second tap falls where the button was and must find nothing there.
  d.tap({500, 300});
  EXPECT_FALSE(state.log().contains("error"));
}

TEST_F(CcbNodeTest, FaultsAreOneLogLineAndNoThrow) {
  Value cls = derive("broken", "ui_ccbi/window.ccbi", Value(), true);
  cls.table()->set("OnButton", fn("broken.OnButton", [](State& s, Args) {
                     s.invokeGlobal("noSuchFunction", {});
                     return ValueList();
                   }));
  Value win = make(cls);
  place(win);
  d.tap({500, 300});
  // The line names ccbNode's method and not the derived class, so searching the log for "broken"
  // would miss it.
  EXPECT_TRUE(state.log().contains("error in ccbNode.OnButton"));

  // An unreadable layout still gives a window, just without a _ccb; the constructor does not fail.
  Value missing = make(derive("missing", "ui_ccbi/none.ccbi", Value(), false));
  EXPECT_TRUE(missing.table()->get("_ccb").isNil());
  EXPECT_TRUE(state.log().contains("layout ui_ccbi/none.ccbi: cannot be read"));
  platform::callMethod(state, win, "registerControlEvent", {Value(3)});
  EXPECT_TRUE(state.log().contains("registerControlEvent: 3 is not a control button"));
}

TEST_F(CcbNodeTest, HandlersThrowingANonStandardTypeAreOneLineEach) {
  Value cls = derive("thrower", "ui_ccbi/window.ccbi", Value(), true);
  for (const char* h : {"OnButton", "onTouchBegan", "onTouchEnded"}) {
    // An int is no std::exception, so a handler that catches only that type would let it through.
    cls.table()->set(h,
                     fn(std::string("thrower.") + h, [](State&, Args) -> ValueList { throw 42; }));
  }
  Value win = make(cls);
  place(win);
  // Emptied so that the whole log can be compared, which also catches a line too many.
  state.log().clear();
  d.tap({500, 300});  // the button
  d.tap({10, 10});    // the window itself
  // The onTouchEnded handler would throw too, but has no line: after the failed start, the end of
  // that touch does not reach the window.
  std::vector<std::string> want{"error in ccbNode.OnButton", "error in ccbNode.onTouchBegan"};
  EXPECT_EQ(state.log().lines(), want);
}

TEST_F(CcbNodeTest, LayoutCallbacksFallBackToTheClassWideTableAndAddFalseKeepsTheRootOut) {
  int help = 0;
  state.global("ccbNode")
      .table()
      ->get("CallBack")
      .table()
      ->set("onHelp", fn("onHelp", [&](State&, Args a) {
              // Counts only a call whose first argument is the node with tag 101, so a call with
              // some other node leaves help at 0.
              help += platform::nodeOf(runtime::arg(a, 0))->tag() == 101;
              return ValueList();
            }));
  Value win = make(derive("helper", "ui_ccbi/window.ccbi", Value(), true));
  place(win);
  d.tap({800, 300});
  EXPECT_EQ(help, 1);
  // One press on this button does both: the callback named onHelp runs, and so does the registered
  // OnButton.
  EXPECT_EQ(events, std::vector<std::string>{"helper.OnButton 101"});
  EXPECT_FALSE(state.log().contains("no callback named"));

  Value cls = classOver("detached");
  cls.table()->set("ctor", fn("detached.ctor", [](State& s, Args a) {
                     auto o = options("ui_ccbi/row.ccbi");
                     // With add false the layout is still loaded and kept in _ccb, but it gets no
                     // parent; placing it is left to the caller.
                     o->set("add", false);
                     s.invoke(runtime::arg(a, 0).table()->get("super").table()->get("ctor"),
                              {runtime::arg(a, 0), Value(o)});
                     return ValueList();
                   }));
  Value detached = make(cls);
  engine::Node* root = platform::nodeOf(detached.table()->get("_ccb"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_TRUE(platform::nodeOf(detached)->children().empty());
}

}  // namespace
}  // namespace arpg::script::module
