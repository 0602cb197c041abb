#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rich_text.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "engine/table_view.hpp"
#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

// Activity 134 ends at 2015-07-10 00:00 in the screens' zone (UTC+8).
constexpr const char* kTimes = "{id=134,btime=1435852800,etime=1436457600}";

// Day 3's progress: the first-recharge task (tab type 6, target 1) done three times over, and
// the first three equipment tasks (type 7, targets 5, 10, 15) claimed, claimable and not yet.
constexpr const char* kDay3 =
    "{day=3,hilarity=\"{type=6,cond=1,prog=3,finish=0}:{type=7,cond=5,prog=12,finish=2}:"
    "{type=7,cond=10,prog=12,finish=1}:{type=7,cond=15,prog=12,finish=0}\"}";

constexpr const char* kDay1Award = "0:1:50000;";

struct SevenDay : PageFixture {
  using PageFixture::PageFixture;
  Value window;

  void show(const std::string& records, double flag = 0, double eventDay = 3, double diamonds = 0) {
    session.ui().readouts.sevenDay = eventDay;
    session.ui().readouts.activityDelayTime = kTimes;
    session.ui().readouts.diamonds = diamonds;
    window = call("showSevenDayView", {Value(records), Value(flag)});
    ASSERT_TRUE(nodeOf(window));
    place(window);
    session.ui().clearRequests();
  }
  engine::Node* root() { return rootOf(nodeOf(window)); }
  engine::Node* cell(int day) {
    auto* list = root() ? dynamic_cast<engine::ScrollView*>(root()->childByTag(103)) : nullptr;
    return list ? list->container()->childByTag(day) : nullptr;
  }
  engine::Node* dayRoot() {
    engine::Node* holder = root() ? root()->childByTag(2) : nullptr;
    if (!holder || holder->children().size() != 1)
      return nullptr;
    return rootOf(holder->children().front().get());
  }
  engine::Node* tab(int i) {
    engine::Node* bar = dayRoot() ? dayRoot()->childByTag(3) : nullptr;
    return bar ? bar->childByTag(i) : nullptr;
  }
  engine::TableView* table() {
    return dayRoot() ? dynamic_cast<engine::TableView*>(dayRoot()->childByName("rows")) : nullptr;
  }
  // The working root of the task row of index i (from 1), while its cell is in view.
  engine::Node* row(int i) {
    engine::TableViewCell* c = table() ? table()->cellAt(static_cast<std::size_t>(i) - 1) : nullptr;
    return c && !c->children().empty() ? rootOf(c->children().front().get()) : nullptr;
  }
  engine::ControlButton* claim(int i) {
    return row(i) ? dynamic_cast<engine::ControlButton*>(row(i)->childByName("claim")) : nullptr;
  }
  engine::Node* popup() {
    return nodeOf(window) ? nodeOf(window)->childByName("activityDiscountView") : nullptr;
  }
  void tapOn(engine::Node* node) {
    ASSERT_TRUE(node);
    engine::Size s = node->contentSize();
    director.tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
  }
  static std::string pictureOf(engine::Node* n) {
    auto* sprite = dynamic_cast<engine::Sprite*>(n);
    if (!sprite)
      return "<no sprite>";
    return (sprite->isVisible() ? "" : "hidden ") + sprite->picture().name;
  }
  // A day cell: its normal picture, "selected" when its selected picture shows instead, and its
  // name.
  std::string dayShown(int day) {
    engine::Node* body = cell(day) ? cell(day)->childByTag(10) : nullptr;
    if (!body)
      return "<no cell>";
    std::string out = pictureOf(body->childByTag(101));
    if (body->childByTag(100)->isVisible())
      out += " selected";
    return out + " " + textOf(body, 102);
  }
  // Each tab: hidden, or its name with "*" when selected.
  std::vector<std::string> tabsShown() {
    std::vector<std::string> out;
    for (int i = 1; i <= 4; ++i) {
      engine::Node* t = tab(i);
      if (!t) {
        out.push_back("<no tab>");
      } else if (!t->isVisible()) {
        out.push_back("hidden");
      } else {
        auto* picture = dynamic_cast<engine::Sprite*>(t->childByTag(1));
        bool selected =
            picture && picture->picture().name == "ui_res/activitynew/UI_common_button_06_1.png";
        out.push_back(textOf(t, 2) + (selected ? "*" : ""));
      }
    }
    return out;
  }
  static std::string shownOf(engine::Node* n) {
    if (!n)
      return "none";
    if (!n->isVisible())
      return "hidden";
    auto* b = dynamic_cast<engine::ControlButton*>(n);
    return b && !b->isEnabled() ? "disabled" : "shown";
  }
  // A task row: its title, its count (or "-" while hidden), its button, its word and its mark.
  std::string rowShown(int i) {
    engine::Node* r = row(i);
    if (!r)
      return "<no row>";
    auto* count = dynamic_cast<engine::Label*>(r->childByTag(104));
    std::string c = count && count->isVisible() ? count->text() : "-";
    return textOf(r, 100) + " " + c + " button " + shownOf(claim(i)) + " word " +
           shownOf(r->childByTag(106)) + " mark " + shownOf(r->childByTag(105));
  }
  // The rich-text lines under a root, in the order they were added.
  static std::vector<std::string> richLines(engine::Node* parent) {
    std::vector<std::string> out;
    for (const engine::NodePtr& n : parent ? parent->children() : std::vector<engine::NodePtr>{}) {
      if (auto* rich = dynamic_cast<engine::RichLabel*>(n.get()))
        out.push_back(rich->markup());
    }
    return out;
  }
};

TEST_F(SevenDay, TheDaysUpToTheCurrentOneCanBeChosenAndTheWindowOpensOnIt) {
  show(kDay3);
  const std::string choosable = "activitynew/UI_common_button_05_1.png";
  const std::string later = "activitynew/UI_common_button_05_3.png";
  const std::vector<std::string> expected{
      choosable + " 第1天", choosable + " 第2天", "hidden " + choosable + " selected 第3天",
      later + " 第4天",     later + " 第5天",     later + " 第6天",
      later + " 第7天"};
  for (int day = 1; day <= 7; ++day)
    EXPECT_EQ(dayShown(day), expected[day - 1]) << day;
  // Day 1 on top, 64 apart.
  EXPECT_EQ(cell(1)->position().y - cell(2)->position().y, 64);
  EXPECT_EQ(cell(1)->position().y + 64, 448);
  EXPECT_EQ(tabsShown(),
            (std::vector<std::string>{"首充豪礼*", "装备强化", "技能升级", "加入公会"}));
  EXPECT_FALSE(root()->childByTag(104)->isVisible());
  EXPECT_EQ(richLines(root()),
            std::vector<std::string>{"活动结束时间 <div fontcolor=#00ff00>2015.07.10</div>"});

  // A later day, and the selected one, ignore a tap.
  for (int day : {5, 3}) {
    engine::Node* before = dayRoot();
    tapOn(cell(day));
    EXPECT_EQ(dayRoot(), before) << day;
    EXPECT_EQ(dayShown(3), expected[2]) << day;
  }
  tapOn(cell(2));
  EXPECT_EQ(dayShown(2), "hidden " + choosable + " selected 第2天");
  EXPECT_EQ(dayShown(3), choosable + " 第3天");
  EXPECT_EQ(tabsShown(), (std::vector<std::string>{"副本征战*", "伙伴招募", "hidden", "hidden"}));
  EXPECT_TRUE(requests().empty());
}

TEST_F(SevenDay, ATouchThatStraysAndComesBackChoosesNothing) {
  show(kDay3);
  engine::Node* before = dayRoot();
  engine::Vec2 p = cell(1)->convertToWorldSpace({67, 32});
  director.touchBegan(1, p);
  director.touchMoved(1, {p.x, p.y + 16});
  director.touchMoved(1, p);
  director.touchEnded(1, p);
  EXPECT_EQ(dayRoot(), before);
  // The same on a tab.
  p = tab(2)->convertToWorldSpace({70, 26});
  director.touchBegan(1, p);
  director.touchMoved(1, {p.x - 16, p.y});
  director.touchEnded(1, p);
  EXPECT_EQ(tabsShown()[0], "首充豪礼*");
  // A move of 15 px is still a tap.
  director.touchBegan(1, p);
  director.touchMoved(1, {p.x + 15, p.y - 15});
  director.touchEnded(1, p);
  EXPECT_EQ(tabsShown()[1], "装备强化*");
}

struct SevenDayTables : SevenDay {
  SevenDayTables() : SevenDay(ARPG_TEST_FIXTURES "/seven_day") {}
};

TEST_F(SevenDayTables, ADayShowsATabForEachTypeUpToFour) {
  // Day 1 of the fixture has five types (1, 2, 3, 1, 2); day 2 a single number.
  show("", 0, 2);
  EXPECT_EQ(tabsShown(), (std::vector<std::string>{"副本征战*", "hidden", "hidden", "hidden"}));
  tapOn(cell(1));
  EXPECT_EQ(tabsShown(),
            (std::vector<std::string>{"每日福利*", "等级成长", "战力提升", "每日福利"}));
}

TEST_F(SevenDay, ARowShowsItsProgressAndTheStateOfItsClaim) {
  struct Case {
    const char* entry;  // the progress of day 3 on the equipment tab, target 5
    std::string shown;
  };
  const Case cases[] = {
      // Claimed: the mark and the count, neither the button nor its word.
      {"{type=7,cond=5,prog=12,finish=2}", "12/5 button hidden word hidden mark shown"},
      {"{type=7,cond=5,prog=5,finish=1}", "5/5 button shown word shown mark hidden"},
      {"{type=7,cond=5,prog=9,finish=0}", "9/5 button shown word shown mark hidden"},
      {"{type=7,cond=5,prog=4,finish=0}", "4/5 button disabled word shown mark hidden"},
      // Progress of another task leaves the row with its title and icons only.
      {"{type=7,cond=6,prog=9,finish=0}", "- button shown word shown mark hidden"},
  };
  for (const Case& c : cases) {
    show("{day=3,hilarity=\"" + std::string(c.entry) + "\"}");
    tapOn(tab(2));
    EXPECT_EQ(rowShown(1), "强化任意装备至+5 " + c.shown) << c.entry;
    close();
  }
}

TEST_F(SevenDay, ARowOfTheOnceTabsCountsOneOnlyWhenTheProgressMeetsTheTarget) {
  struct Case {
    const char* entry;  // day 3, tab 1: the first-recharge task, target 1
    std::string count;
    std::string button;
  };
  const Case cases[] = {
      {"{type=6,cond=1,prog=1,finish=0}", "1/1", "shown"},
      {"{type=6,cond=1,prog=3,finish=0}", "0/1", "shown"},
      {"{type=6,cond=1,prog=0,finish=0}", "0/1", "disabled"},
  };
  for (const Case& c : cases) {
    show("{day=3,hilarity=\"" + std::string(c.entry) + "\"}");
    auto* count = dynamic_cast<engine::Label*>(row(1)->childByTag(104));
    EXPECT_EQ(count->text(), c.count) << c.entry;
    EXPECT_EQ(shownOf(claim(1)), c.button) << c.entry;
    close();
  }
}

TEST_F(SevenDay, TheTaskRowsAreTheSelectedTabsInTableOrderWithTheirRewards) {
  show(kDay3);
  tapOn(tab(2));
  EXPECT_EQ(tabsShown(),
            (std::vector<std::string>{"首充豪礼", "装备强化*", "技能升级", "加入公会"}));
  // Eight equipment tasks; the table builds the cells in view only.
  EXPECT_EQ(table()->cellCount(), 8u);
  EXPECT_EQ(rowShown(1).substr(rowShown(1).find(' ') + 1),
            "12/5 button hidden word hidden mark shown");
  EXPECT_EQ(rowShown(2).substr(rowShown(2).find(' ') + 1),
            "12/10 button shown word shown mark hidden");
  EXPECT_EQ(rowShown(3).substr(rowShown(3).find(' ') + 1),
            "12/15 button disabled word shown mark hidden");
  EXPECT_EQ(rowShown(4).substr(rowShown(4).find(' ') + 1), "- button shown word shown mark hidden");
  // The claim buttons carry their rows' indices.
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(claim(i)->tag(), i);
  // Rewards: one icon a reward entry, at 0.7, the first 5 px in.
  engine::Node* icons = row(1)->childByTag(2);
  ASSERT_FALSE(icons->children().empty());
  EXPECT_EQ(icons->children().front()->position().x, 5);
  EXPECT_DOUBLE_EQ(icons->children().front()->scaleX(), 0.7);
}

TEST_F(SevenDay, ARowIsClaimedOnceUntilAnotherRowIsPressedOrTheTabChanges) {
  show("{day=1,hilarity=\"{type=1,cond=1,prog=9,finish=0}:{type=1,cond=2,prog=9,finish=0}\"}", 0,
       1);
  engine::ControlButton* first = claim(1);
  engine::ControlButton* second = claim(2);
  press(second);
  press(second);
  press(first);
  press(second);
  const std::string second2 = "0:2:200;";
  EXPECT_EQ(requests(),
            (std::vector<std::string>{
                "showRwardTips(\"" + second2 + "\")", "ReqSevenDayReward(1, 1, 2)",
                "showRwardTips(\"" + std::string(kDay1Award) + "\")", "ReqSevenDayReward(1, 1, 1)",
                "showRwardTips(\"" + second2 + "\")", "ReqSevenDayReward(1, 1, 2)"}));
  session.ui().clearRequests();
  // After a change of tab the row pressed last is sent again.
  tapOn(tab(2));
  tapOn(tab(1));
  press(claim(2));
  EXPECT_EQ(requests(), (std::vector<std::string>{"showRwardTips(\"" + second2 + "\")",
                                                  "ReqSevenDayReward(1, 1, 2)"}));
  session.ui().clearRequests();
  // A claim beyond the tab's rows does nothing.
  Value dayView = platform::nodeValue(state, root()->childByTag(2)->children().front());
  platform::callMethod(state, dayView, "getTouchIndex", {Value(8)});
  platform::callMethod(state, dayView, "getTouchIndex", {Value(0)});
  EXPECT_TRUE(requests().empty());
}

TEST_F(SevenDay, AnAnswerRebuildsOnlyTheRowPressedLastOfTheDayShown) {
  show(kDay3);
  tapOn(tab(2));
  press(claim(2));
  engine::Node* untouched = row(1);
  call("updateSevenDayView",
       {Value("{day=3,hilarity=\"{type=7,cond=5,prog=12,finish=2}:{type=7,cond=10,prog=12,"
              "finish=2}\"}")});
  EXPECT_EQ(row(1), untouched);
  EXPECT_EQ(rowShown(2).substr(rowShown(2).find(' ') + 1),
            "12/10 button hidden word hidden mark shown");
  // The row not rebuilt still shows what it read: row 3 had progress before the answer.
  EXPECT_EQ(rowShown(3).substr(rowShown(3).find(' ') + 1),
            "12/15 button disabled word shown mark hidden");

  // An answer after another day was chosen, before any of its rows was pressed, rebuilds nothing.
  tapOn(cell(2));
  std::vector<engine::Node*> before{row(1), row(2), row(3)};
  call("updateSevenDayView", {Value(kDay3)});
  EXPECT_EQ((std::vector<engine::Node*>{row(1), row(2), row(3)}), before);
}

TEST_F(SevenDay, ThePopupShowsTheChosenDayButBuysTheCurrentOne) {
  show("", 0, 4, 5000);
  tapOn(cell(2));
  press(buttonOf(root(), 101));
  ASSERT_TRUE(popup());
  EXPECT_EQ(popup()->localZOrder(), 10);
  engine::Node* p = rootOf(popup());
  EXPECT_FALSE(p->childByTag(10)->isVisible());
  EXPECT_FALSE(p->childByTag(11)->isVisible());
  // Day 2: 800 of 2500 is 3.2 tenths, shown as 3.
  EXPECT_EQ(
      richLines(p),
      (std::vector<std::string>{
          "原价 <img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true /> x2500"
          "  折扣价 <img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true /> "
          "<div fontcolor=#00ff00>x800</div>",
          "当前折扣<div fontcolor=#00ff00>3折</div>，一日更比一日低，活动期间每人限购1次"}));
  ASSERT_EQ(p->childByTag(1)->children().size(), 1u);
  EXPECT_DOUBLE_EQ(p->childByTag(1)->children().front()->scaleX(), 0.9);
  EXPECT_EQ(requests(), std::vector<std::string>{});
  press(buttonOf(p, 20));
  // The event is on day 4: that is the day bought.
  EXPECT_EQ(requests(),
            (std::vector<std::string>{"showRwardTips(\"1:41099:5;\")", "ReqDiscountReward(4)"}));
  EXPECT_TRUE(popup());
  EXPECT_EQ(shownOf(buttonOf(p, 20)), "shown");
}

TEST_F(SevenDay, ThePopupSellsOnlyToABalanceAboveTheDiscountPrice) {
  struct Case {
    double diamonds;
    std::string buy;
    std::string recharge;
  };
  // Day 1 sells for 1000.
  const Case cases[] = {
      {1000, "hidden", "shown"},
      {999, "hidden", "shown"},
      {1001, "shown", "hidden"},
  };
  for (const Case& c : cases) {
    show("", 0, 1, c.diamonds);
    press(buttonOf(root(), 101));
    ASSERT_TRUE(popup()) << c.diamonds;
    engine::Node* p = rootOf(popup());
    EXPECT_EQ(shownOf(buttonOf(p, 20)), c.buy) << c.diamonds;
    EXPECT_EQ(shownOf(buttonOf(p, 21)), c.recharge) << c.diamonds;
    if (c.recharge == "shown") {
      press(buttonOf(p, 21));
      EXPECT_EQ(requests(), std::vector<std::string>{"openChargeView(134)"});
    }
    close();
    session.ui().clearRequests();
  }
}

TEST_F(SevenDay, BoughtAtOpeningHidesTheDiscountButton) {
  show("", 1, 1, 5000);
  EXPECT_FALSE(buttonOf(root(), 101)->isVisible());
}

TEST_F(SevenDay, ThePurchaseAnswerClosesAnOpenPopupAndHidesTheButton) {
  show("", 0, 1, 5000);
  engine::ControlButton* discount = buttonOf(root(), 101);
  EXPECT_TRUE(discount->isVisible());
  press(discount);
  ASSERT_TRUE(popup());
  call("updateDiscountView", {Value(1)});
  EXPECT_FALSE(popup());
  EXPECT_FALSE(discount->isVisible());
}

TEST_F(SevenDay, AnAnswerThatFindsThePopupClosedLeavesTheButton) {
  show("", 0, 1, 5000);
  engine::ControlButton* discount = buttonOf(root(), 101);
  call("updateDiscountView", {Value(1)});
  EXPECT_TRUE(discount->isVisible());
  press(discount);
  ASSERT_TRUE(popup());
  EXPECT_EQ(shownOf(buttonOf(rootOf(popup()), 20)), "disabled");
}

TEST_F(SevenDay, ATouchOutsideThePanelClosesThePopupAndReachesNothingBeneath) {
  show(kDay3, 0, 3, 5000);
  press(buttonOf(root(), 101));
  ASSERT_TRUE(popup());
  engine::Node* panel = rootOf(popup())->childByTag(100);
  // Inside the panel, off its buttons.
  director.tap(panel->convertToWorldSpace({20, 290}));
  EXPECT_TRUE(popup());
  EXPECT_TRUE(requests().empty());
  // Outside, on day 1 of the list beneath.
  engine::Node* before = dayRoot();
  tapOn(cell(1));
  EXPECT_FALSE(popup());
  EXPECT_EQ(dayRoot(), before);
  EXPECT_NE(dayShown(3).find("selected"), std::string::npos);
}

// The popup used to close through the model's seven-day window, so once the model had forgotten
// the window (any window's close empties it) a popup still on screen could not be closed.
TEST_F(SevenDay, PopupClosesItselfAfterTheModelForgotTheWindow) {
  show(kDay3, 0, 3, 5000);
  press(buttonOf(root(), 101));
  ASSERT_TRUE(popup());
  close();
  EXPECT_TRUE(model("sevenView").isNil());
  director.tap({10, 10});
  EXPECT_FALSE(popup());
}

TEST_F(SevenDay, CloseEmptiesTheModelAndAsksTheHostToTakeTheWindow) {
  show(kDay3);
  press(buttonOf(root(), 100));
  EXPECT_EQ(requests(), std::vector<std::string>{"closeSevenDayView()"});
  EXPECT_TRUE(model("sevenView").isNil());
}

}  // namespace
}  // namespace arpg::script::testing
