/*
 * Calls the activity entry points by their global names and checks three things: the window that
 * comes back, the lines the recording classes add to `calls`, and the fields of the model table
 * `activityModle`. A show call builds a window or hands back the one already held, an update call
 * reaches a held window as a method call, and the model's onClose drops what is held. Order
 * matters within a test, because `calls` and the model keep their contents from step to step. That
 * is why several tests clear `calls` before the step they judge.
 */
#include "script/utils/activity_utils.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rich_text.hpp"
#include "runtime/table.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/activity_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

using EntryPoints = ActivityFixture;

// The text is cut at each "&", and an empty piece keeps its row. "one&&<div ...>" therefore gives
// three labels with an empty one in the middle, and an empty text still gives one empty label and
// a layer 25 high.
TEST_F(EntryPoints, TheNoticeLayerStacksOneLabelAPieceTwentyFivePixelsApart) {
  struct Case {
    const char* text;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"", {""}},
      {"one&&<div fontcolor=#00ff00>three</div>",
       {"one", "", "<div fontcolor=#00ff00>three</div>"}},
      // A piece that wraps past 400 px still advances only 25 px.
      {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十&end",
       {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十", "end"}},
  };
  for (const Case& c : cases) {
    Value layer = call("getNotice", {Value(c.text)});
    engine::Node* node = nodeOf(layer);
    ASSERT_TRUE(node) << c.text;
    double n = static_cast<double>(c.lines.size());
    EXPECT_EQ(node->contentSize().width, 650) << c.text;
    EXPECT_EQ(node->contentSize().height, 25 * n) << c.text;
    ASSERT_EQ(node->children().size(), c.lines.size()) << c.text;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      auto* label = dynamic_cast<engine::RichLabel*>(node->children()[i].get());
      ASSERT_TRUE(label) << c.text;
      EXPECT_EQ(label->markup(), c.lines[i]) << c.text;
      EXPECT_EQ(label->position().x, 0) << c.text;
      // The first piece is on top because y grows upwards. With three pieces the layer is 75 high
      // and the labels sit at 50, 25 and 0.
      EXPECT_EQ(label->position().y, 25 * (n - static_cast<double>(i) - 1)) << c.text;
      EXPECT_EQ(label->fontSize(), 20);
      EXPECT_EQ(label->maxWidth(), 400);
      EXPECT_EQ(label->fontFile(), "fonts/FZZhengHei-DB-GBK.ttf");
    }
    // Each call makes a new layer and touches no model state.
    EXPECT_NE(nodeOf(call("getNotice", {Value(c.text)})), node);
    EXPECT_TRUE(model("activityMain").isNil());
  }
}

// Show calls are idempotent while a window is held: the second one returns the first window, runs
// no constructor and does not pass its new text on. New data has to go through the update call.
TEST_F(EntryPoints, AnOpenedWindowIsReturnedUnchangedUntilTheModelCloses) {
  recordingClass("buyCoin", {"afterUpdateRecordView"});
  Value first = call("showBuyCoinView", {Value("{curnum=1,buynum=10,count=3}")});
  Value again = call("showBuyCoinView", {Value("{curnum=2,buynum=10,count=3}")});
  ASSERT_TRUE(nodeOf(first));
  EXPECT_EQ(nodeOf(again), nodeOf(first));
  call("updateBuyCoinView", {Value("{curnum=2}"), Value("{coin=500};{coin=700}")});
  // The update hands both strings over unparsed. The quotes are part of the trace because string
  // arguments are written as quoted text.
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "buyCoin.new(\"{curnum=1,buynum=10,count=3}\")",
                "buyCoin.afterUpdateRecordView(\"{curnum=2}\", \"{coin=500};{coin=700}\")"}));
  // onClose is a function stored in the model table, not a global entry point, so it is fetched
  // and invoked by value.
  state.invoke(state.global("activityModle").table()->get("onClose"), {});
  EXPECT_TRUE(state.invoke(state.global("activityModle").table()->get("getBuyCoinView"), {})
                  .first()
                  .isNil());
  // Emptied so that the next check sees only what the update does once no window is held.
  calls.clear();
  call("updateBuyCoinView", {Value("{curnum=2}"), Value("")});
  EXPECT_TRUE(calls.empty());
  Value next = call("showBuyCoinView", {Value("{curnum=3}")});
  EXPECT_NE(nodeOf(next), nodeOf(first));
  EXPECT_EQ(calls, std::vector<std::string>{"buyCoin.new(\"{curnum=3}\")"});
}

TEST_F(EntryPoints, AWindowWithoutItsClassIsNotBuiltAndSaysSo) {
  // As when the class's module could not be loaded.
  state.setGlobal("cityfirstCharge", Value());
  // A missing class gives a nil result and one log line that names both the loader function and
  // the class.
  EXPECT_TRUE(call("showFirstRechargeView", {Value("{id=13,value=1,seal=60}")}).isNil());
  EXPECT_EQ(state.log().lines(),
            std::vector<std::string>{
                "activityModle.loadFirstView: the window class cityfirstCharge is not loaded"});
  // No window is held at this point, so the update only has to return normally.
  call("updateFirstRechargeView", {Value("{value=2,seal=60}")});
}

TEST_F(EntryPoints, DiscountFlagRemovesAnOpenPopupAndRedrawsOnlyThen) {
  recordingClass("sevenDay", {"afterRewardDiscount", "afterUpdateSevenView"});
  Value seven = call("showSevenDayView",
                     {Value("{day=1,hilarity=\"{type=1,cond=2,prog=1,finish=0}\"}"), Value(0)});
  // Puts the window on the scene, as the host does with a window it was handed.
  place(seven);
  // Without the popup only the flag is stored.
  call("updateDiscountView", {Value(1)});
  EXPECT_EQ(model("sDayDiscount"), Value(1));
  // The show call was given two arguments, yet the constructor receives none, so a sevenDay window
  // cannot expect its data as constructor arguments.
  EXPECT_EQ(calls, std::vector<std::string>{"sevenDay.new()"});
  // With the popup it goes, and the window redraws its discount button.
  auto popup = engine::Layer::create();
  // The name is all that marks this plain layer as the discount popup.
  popup->setName("activityDiscountView");
  nodeOf(seven)->addChild(popup);
  // The test gives up its own reference, so the weak pointer expires only if the popup is really
  // released. A popup that was merely detached and kept elsewhere would fail the check.
  std::weak_ptr<engine::Node> gone = popup;
  popup.reset();
  call("updateDiscountView", {Value(1)});
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(nodeOf(seven)->childByName("activityDiscountView"), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"sevenDay.new()", "sevenDay.afterRewardDiscount()"}));
  // An ordinary refresh uses a different method from the discount redraw, so a window class needs
  // both.
  call("updateSevenDayView", {Value("")});
  EXPECT_EQ(calls.back(), "sevenDay.afterUpdateSevenView()");
}

// A seven-day answer whose every day the parser refuses refreshes nothing; one day that reads, or
// an empty answer, refreshes the window.
TEST_F(EntryPoints, ASevenDayAnswerOfRefusedDaysRefreshesNothing) {
  recordingClass("sevenDay", {"afterUpdateSevenView"});
  place(call("showSevenDayView", {Value("{day=1,hilarity=\"\"}"), Value(0)}));
  // Days are separated by ";". In the third answer the first day reads and the second is cut
  // short, and the window still gets one refresh for the whole answer, not one per day.
  const struct {
    const char* days;
    bool refreshes;
  } cases[] = {
      {"{day=1,hilarity=", false},
      {"{day=1;;{day=", false},
      {"{day=1,hilarity=\"\"};{day=", true},
      {"", true},
  };
  for (const auto& c : cases) {
    // Drops the constructor line in the first round and the previous case's refresh in later ones,
    // so the size counts this case alone.
    calls.clear();
    call("updateSevenDayView", {Value(c.days)});
    EXPECT_EQ(calls.size(), c.refreshes ? 1u : 0u) << c.days;
  }
}

TEST_F(EntryPoints, TheDiscountShopIsBuiltOnceWhileItsDataFollowTheLastTitle) {
  recordingClass("DiscountActivity", {"updateActivityView"});
  // Has to be set before the open call, which takes the title from this readout. Only the title
  // changes between the two calls; the main readout stays the same.
  session.ui().readouts.discountShopTitle =
      "{id=1,mStartTime=100,mEndTime=200,strTitle={title=\"a.png\"}}";
  session.ui().readouts.discountShopMain = "{{str_main={id=1,sort_id=1,title=\"p\"},str_data={}}}";
  Value first = call("openDiscountActivityView", {Value(1)});
  session.ui().readouts.discountShopTitle =
      "{id=2,mStartTime=300,mEndTime=400,strTitle={title=\"b.png\"}}";
  Value second = call("openDiscountActivityView", {Value(2)});
  ASSERT_TRUE(nodeOf(first));
  EXPECT_EQ(nodeOf(second), nodeOf(first));
  // The window is reused but the model is not: after the second call it holds id 2 and start 300.
  // The readout's mStartTime is stored in the model under the key mStratTime.
  EXPECT_EQ(model("discountShopConfig").table()->get("mTitleId"), Value(2));
  EXPECT_EQ(model("discountShopConfig").table()->get("mStratTime"), Value(300));
  call("updateDiscountActivityView", {});
  EXPECT_EQ(calls, (std::vector<std::string>{"DiscountActivity.new()",
                                             "DiscountActivity.updateActivityView()"}));
}

TEST_F(EntryPoints, AWindowTheHostRemovedIsNoLongerHandedOut) {
  recordingClass("sevenDay", {"afterUpdateSevenView"});
  Value seven = call("showSevenDayView", {Value(""), Value(0)});
  // A raw pointer, good only until the node is freed below, and not used after the removal.
  engine::Node* first = nodeOf(seven);
  ASSERT_TRUE(first);
  place(seven);
  // The host takes the window off and frees it without the model's onClose.
  first->removeFromParent();
  // Advances by no time, so that the removal has taken full effect before the value is asked for
  // its node.
  director.advance(0);
  EXPECT_EQ(nodeOf(seven), nullptr);
  calls.clear();
  call("updateSevenDayView", {Value("")});
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(
      state.invoke(state.global("activityModle").table()->get("getSevenView"), {}).first().isNil());
  // A dead window counts as none, so showing again constructs a new one instead of returning the
  // stale value.
  EXPECT_TRUE(nodeOf(call("showSevenDayView", {Value(""), Value(0)})));
  EXPECT_EQ(calls, std::vector<std::string>{"sevenDay.new()"});
}

// The model has a single onClose for its windows: closing the seven-day window also drops the hub,
// even though the hub is still on the scene.
TEST_F(EntryPoints, ClosingAStandAloneWindowForgetsTheHubToo) {
  recordingClass("sevenDay", {});
  Value hub = call("showActivityView", {Value("1:2"), Value("{id=1,team=12,count=3,flag=0}")});
  ASSERT_TRUE(nodeOf(hub));
  place(hub);
  place(call("showSevenDayView", {Value(""), Value(0)}));
  // The seven-day window's close button runs the model's onClose.
  state.invoke(state.global("activityModle").table()->get("onClose"), {});
  const runtime::TablePtr& m = state.global("activityModle").table();
  EXPECT_TRUE(state.invoke(m->get("getView"), {}).first().isNil());
  // The hub still on screen is told nothing and answers reach it no more.
  call("updateActivity", {Value(1), Value("{id=1,team=12,count=4,flag=1}")});
  call("showActivityView", {Value("2"), Value("{id=2,warreserve=0}")});
  Value next = state.invoke(m->get("getView"), {}).first();
  ASSERT_TRUE(nodeOf(next));
  EXPECT_NE(nodeOf(next), nodeOf(hub));
  // The new hub starts from its own list "2" and so has one open id. Ids 1 and 2 of the forgotten
  // hub are not carried over.
  EXPECT_EQ(module::hubOf(next)->openIds().size(), 1u);
}

}  // namespace
}  // namespace arpg::script::testing
