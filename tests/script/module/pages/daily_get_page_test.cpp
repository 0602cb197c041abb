#include "script/module/pages/daily_get_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/activity_fixture.hpp"
#include "support/stand_in_surface.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

// The shipped sign-in table: period 12 has 30 days (six rows of the grid), period 1 starts with
// "0 , 0 , 0 , 1 , 30000". The stand-in knows no picture sizes; the cell background gets one so
// that the cells have an extent to tap.
struct SignInPage : ActivityFixture {
  Value hub;

  void SetUp() override {
    ActivityFixture::SetUp();
    test::standInOf(director).addPicture("ui_res/activity/hd_sign_icon_bg.png", {100, 90});
  }
  void open(const std::string& record1) {
    hub = call("showActivityView", {Value("1:2"), Value(record1 + ";{id=2,warreserve=0}")});
    ASSERT_TRUE(nodeOf(hub));
    place(hub);
    session.ui().clearRequests();
  }
  Value page() { return hubPage(hub, "dailyView"); }
  engine::Node* root() {
    engine::Node* layout = nodeOf(page().table()->get("_ccb"));
    return layout ? layout->childByTag(1) : nullptr;
  }
  engine::ScrollView* grid() { return dynamic_cast<engine::ScrollView*>(root()->childByTag(100)); }
  engine::Node* day(int k) { return grid()->container()->childByTag(k); }
  engine::ControlButton* button() {
    return dynamic_cast<engine::ControlButton*>(root()->childByTag(101));
  }
  // The days that carry the child `tag` (999 stamp, 1000 effect, 1001 band).
  std::vector<int> daysWith(int tag) {
    std::vector<int> days;
    for (int k = 1; day(k); ++k) {
      if (day(k)->childByTag(tag))
        days.push_back(k);
    }
    return days;
  }
  double scrolledUp() { return grid()->contentOffset().y - grid()->minContainerOffset().y; }
  void answer(const std::string& record) { call("updateActivity", {Value(1), Value(record)}); }
};

std::vector<int> daysUpTo(int last) {
  std::vector<int> d;
  for (int k = 1; k <= last; ++k)
    d.push_back(k);
  return d;
}

TEST_F(SignInPage, BuildsTheGridOfThePeriodWithTodayMarkedAndTheDaysBeforeStamped) {
  struct Case {
    const char* record;
    std::vector<int> stamped;
    std::vector<int> marked;
    bool atEnd;  // the view at the end of the grid, else today's row at its top
    double up;   // rows scrolled up from the top, where the view is not at the end
    bool enabled;
  };
  const Case cases[] = {
      {"{id=1,team=12,count=1,flag=0}", {}, {1}, false, 0, true},
      {"{id=1,team=12,count=12,flag=0}", daysUpTo(11), {12}, false, 200, true},
      {"{id=1,team=12,count=12,flag=1}", daysUpTo(11), {}, false, 200, false},
      {"{id=1,team=12,count=16,flag=0}", daysUpTo(15), {16}, true, 0, true},
      // Past the period's last day: every day signed, none marked.
      {"{id=1,team=12,count=31,flag=0}", daysUpTo(30), {}, true, 0, true},
      // A period without rows: an empty grid, the button by the flag alone.
      {"{id=1,team=99,count=1,flag=0}", {}, {}, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    open(c.record);
    EXPECT_EQ(daysWith(999), c.stamped);
    EXPECT_EQ(daysWith(1000), c.marked);
    EXPECT_EQ(daysWith(1001), c.marked);
    EXPECT_EQ(grid()->viewSize(), (engine::Size{598, 330}));
    if (c.atEnd) {
      EXPECT_EQ(grid()->contentOffset().y, 0);
    } else {
      EXPECT_EQ(scrolledUp(), c.up);
    }
    EXPECT_EQ(button()->isEnabled(), c.enabled);
    state.invoke(state.global("activityModle").table()->get("onClose"), {});
  }
}

TEST_F(SignInPage, TodaysBandNamesTheDayAndTheEffectIsStarted) {
  session.ui().clearRequests();
  hub = call("showActivityView", {Value("1"), Value("{id=1,team=12,count=3,flag=0}")});
  place(hub);
  EXPECT_EQ(session.ui().requests(),
            (std::vector<std::string>{"AddEffectNode(3, \"effect/ui_yinzhuang01\")",
                                      "PlayEffectNode(1000, 0)"}));
  engine::Node* band = day(3)->childByTag(1001);
  ASSERT_TRUE(band);
  ASSERT_EQ(band->children().size(), 1u);
  auto* label = dynamic_cast<engine::Label*>(band->children()[0].get());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "第3天");
  EXPECT_EQ(band->contentSize(), (engine::Size{100, 35}));
}

TEST_F(SignInPage, ARefreshStampsTheDaysBeforeTheNewCountAndSetsTheButton) {
  struct Case {
    const char* answer;
    std::vector<int> stamped;
    std::vector<int> marked;
  };
  const Case cases[] = {
      {"{id=1,team=12,count=13,flag=1}", daysUpTo(12), {}},
      // Signed without a new count: the mark stays on today until the page is built again.
      {"{id=1,team=12,count=12,flag=1}", daysUpTo(11), {12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    open("{id=1,team=12,count=12,flag=0}");
    engine::Node* cell12 = day(12);
    answer(c.answer);
    EXPECT_EQ(day(12), cell12) << "the grid is not rebuilt";
    EXPECT_EQ(daysWith(999), c.stamped);
    EXPECT_EQ(daysWith(1000), c.marked);
    EXPECT_EQ(daysWith(1001), c.marked);
    EXPECT_FALSE(button()->isEnabled());
    state.invoke(state.global("activityModle").table()->get("onClose"), {});
  }
}

TEST_F(SignInPage, TheSignPressShowsTheRewardWithItsBlanksThenAsksForTheDay) {
  open("{id=1,team=1,count=1,flag=0}");
  director.tap(button()->convertToWorldSpace({75, 28}));
  EXPECT_EQ(session.ui().requests(), (std::vector<std::string>{"showRwardTips(\" 0 : 1 : 30000;\")",
                                                               "ReqActivityReward(1, 1, 1)"}));
  EXPECT_TRUE(state.log().contains("sign"));
  EXPECT_TRUE(state.log().contains("0 , 0 , 0 , 1 , 30000"));
  // Not guarded: a second press before the answer sends again.
  director.tap(button()->convertToWorldSpace({75, 28}));
  EXPECT_EQ(session.ui().requests().size(), 4u);
}

TEST_F(SignInPage, ASignPressForADayWithoutItsRowShowsNothingAndStillAsks) {
  open("{id=1,team=12,count=31,flag=0}");
  director.tap(button()->convertToWorldSpace({75, 28}));
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{"ReqActivityReward(1, 1, 31)"});
}

TEST_F(SignInPage, ATapOnADayOpensItsRewardPopupUnlessTheTouchWandered) {
  open("{id=1,team=1,count=1,flag=0}");
  // Day 1 is item 1 (gold), day 2 the item 20000023.
  engine::Vec2 day2 = day(2)->convertToWorldSpace({50, 45});
  struct Case {
    double dx, dy;
    std::vector<std::string> requests;
  };
  const Case cases[] = {
      {15, 0, {"showItemInfoTips(20000023)"}},
      {0, 15, {"showItemInfoTips(20000023)"}},
      {16, 0, {}},
      {0, -16, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    session.ui().clearRequests();
    director.touchBegan(1, day2);
    director.touchMoved(1, {day2.x + c.dx, day2.y + c.dy});
    director.touchEnded(1, day2);
    EXPECT_EQ(session.ui().requests(), c.requests);
  }
}

TEST_F(SignInPage, ATouchThatBeginsOutsideTheGridIsDeclined) {
  open("{id=1,team=1,count=1,flag=0}");
  // Begun just below the grid and ended on day 2: a touch the page had taken would be a tap.
  director.touchBegan(1, grid()->convertToWorldSpace({100, -5}));
  director.touchEnded(1, day(2)->convertToWorldSpace({50, 45}));
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{});
}

TEST_F(SignInPage, APageRefreshedAfterTheHubReplacedItTouchesNothing) {
  open("{id=1,team=12,count=12,flag=0}");
  Value old = page();
  engine::Node* entry2 = hubCell(hub, 2);
  ASSERT_TRUE(entry2);
  director.tap(entry2->convertToWorldSpace({67.5, 32}));
  director.advance(0);
  ASSERT_FALSE(nodeOf(old)) << "the replaced page is freed";
  session.ui().clearRequests();
  state.log().clear();
  // Through the hub, and through a reference someone kept to the page's record.
  answer("{id=1,team=12,count=13,flag=1}");
  platform::callMethod(state, old, "afterDailyUpdate", {Value(12), Value(13), Value(1)});
  platform::callMethod(state, old, "OnButton", {Value()});
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{});
  EXPECT_FALSE(state.log().contains("error")) << state.log().lines().front();
}

// A sign-in table of its own (fixtures/sign_in) with VIP badges: VIP 3 doubled, VIP 3 ten times,
// no badge, and a multiplier that has no numeral.
struct SignInBadges : ::testing::Test {
  sim::Session session{script::allModules(), [] {
                         sim::SessionOptions o;
                         o.assetRoot = ARPG_TEST_FIXTURES "/sign_in";
                         return o;
                       }()};
  runtime::State& state = session.state();

  // The texts on the VIP ribbon of each day, none where a day has no ribbon.
  std::vector<std::vector<std::string>> ribbons() {
    std::vector<std::vector<std::string>> out;
    EXPECT_TRUE(state.load("script/utils/activityUtils"));
    Value page =
        state.invoke(state.global("dailyGet").table()->get("new"), {Value(1), Value(1), Value(1)})
            .first();
    engine::Node* layout = platform::nodeOf(page.table()->get("_ccb"));
    EXPECT_TRUE(layout) << ::testing::PrintToString(state.log().lines());
    if (!layout)
      return out;
    auto* grid = dynamic_cast<engine::ScrollView*>(layout->childByTag(1)->childByTag(100));
    for (int k = 1; engine::Node* cell = grid->container()->childByTag(k); ++k) {
      std::vector<std::string> texts;
      for (const engine::NodePtr& child : cell->children()) {
        auto* ribbon = dynamic_cast<engine::Sprite*>(child.get());
        if (!ribbon || ribbon->picture().name != "ui_res/activitynew/UI_activity_signvipback.png")
          continue;
        for (const engine::NodePtr& l : ribbon->children()) {
          auto* label = dynamic_cast<engine::Label*>(l.get());
          texts.push_back(label ? label->text() + "@" + std::to_string(label->rotation()) : "?");
        }
      }
      out.push_back(texts);
    }
    return out;
  }
};

TEST_F(SignInBadges, ARibbonNamesTheVipLevelAndTheMultiplierInItsNumeral) {
  EXPECT_EQ(ribbons(), (std::vector<std::vector<std::string>>{
                           {"VIP3@-45.000000", "二倍@-45.000000"},
                           {"VIP3@-45.000000", "十倍@-45.000000"},
                           {},
                           {"VIP2@-45.000000"},
                       }));
}

}  // namespace
}  // namespace arpg::script::testing
