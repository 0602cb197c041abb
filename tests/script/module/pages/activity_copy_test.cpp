#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/table.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/activity_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::TablePtr;
using runtime::Value;

// The difficulty label is green when the player's level opens the difficulty and red while it is
// locked.
constexpr engine::Color3 kGreen{0, 255, 0};
constexpr engine::Color3 kRed{255, 0, 0};

// The hub opened on one event dungeon, with the shipped dungeon rows: 18 and 130 with four
// difficulties opening at levels 10, 20, 30 and 40, 19 without; 3 attempts; VIP 6 to 15 may buy
// one attempt for 100 diamonds. The catalogue gives 18, 19 and 130 the dungeon types 3, 4 and 5.
struct CopyPage : ActivityFixture {
  Value hub;

  // The id goes in twice, as the text list of activities and as the number of the page to open.
  // Requests made while opening are dropped, so a test sees those of its own presses. A failed
  // ASSERT here leaves this helper but not the calling test.
  void open(int id, const std::string& record) {
    std::string ids = std::to_string(id);
    hub = call("showActivityView", {Value(ids), Value(record), Value(id)});
    ASSERT_TRUE(nodeOf(hub));
    place(hub);
    session.ui().clearRequests();
  }
  Value page() { return hubPage(hub, "activityCopyView"); }
  // The working root is child 1 of the layout the page keeps in _ccb; null when there is no
  // layout.
  engine::Node* root() {
    engine::Node* layout = nodeOf(page().table()->get("_ccb"));
    return layout ? layout->childByTag(1) : nullptr;
  }
  // Walks down from the root by tag, so {3, 30} is child 30 of child 3. Once a step finds nothing
  // the result stays null, and an absent widget can be tested without a crash.
  engine::Node* at(std::initializer_list<int> path) {
    engine::Node* n = root();
    for (int tag : path)
      n = n ? n->childByTag(tag) : nullptr;
    return n;
  }
  // A missing node or one that is no label gives a marker text, so the comparison fails readably.
  std::string text(std::initializer_list<int> path) {
    auto* label = dynamic_cast<engine::Label*>(at(path));
    return label ? label->text() : "<no label>";
  }
  // Taps the centre of the button, converted from its own space to world space, so the press
  // passes through the engine's touch dispatch as a player's would. A button that is not shown
  // fails the check instead of being pressed.
  void press(std::initializer_list<int> path) {
    engine::Node* button = at(path);
    ASSERT_TRUE(button && button->isShown());
    director.tap(button->convertToWorldSpace(
        {button->contentSize().width / 2, button->contentSize().height / 2}));
  }
  const std::vector<std::string>& requests() { return session.ui().requests(); }
  // Plays the reply to a request: a new record for an activity while its page is open.
  void answer(int id, const std::string& record) {
    call("updateActivity", {Value(id), Value(record)});
  }
};

// The three dungeons share one page; their differences come from their rows.
TEST_F(CopyPage, EachDungeonShowsItsRowsAndRecord) {
  struct Case {
    int id;
    const char* record;
    int area;  // the team area shown
    const char* title;
    const char* time;
    const char* description;
    const char* attempts;
    const char* best;
    bool ranking;   // the ranking button is shown
    bool teamable;  // the battle-team button is enabled
  };
  // count is the number of attempts left, so count=1 reads 1/3. max fills the last line, which is
  // worded as a best score for 18 and as collected stars for the other two.
  const Case cases[] = {
      {18, "{id=18,count=0,max=1250,buy=0}", 2, "木桶阵", "每周五6:00~次日0:00开放！",
       "一一击碎滚来的木桶，赢取更高排名吧！", "0/3", "最高积分：1250", true, true},
      {19, "{id=19,count=1,max=7,buy=1}", 1, "真假哥布林", "每周六6:00~次日0:00开放！",
       "利用子弹时间，找准机会将真正的哥布林打败吧！", "1/3", "累积星数：7", false, false},
      {130, "{id=130,count=3,max=42,buy=0}", 2, "特攻小队", "每周日6:00~次日0:00开放！",
       "合理利用最后一击，为自己增加部下来打通副本吧！", "3/3", "累积星数：42", false, false},
  };
  for (const Case& c : cases) {
    open(c.id, c.record);
    ASSERT_TRUE(root()) << c.id;
    // The page holds both team areas, 1 and 2, and exactly one may be visible.
    int other = c.area == 1 ? 2 : 1;
    EXPECT_TRUE(at({c.area})->isVisible()) << c.id;
    EXPECT_FALSE(at({other})->isVisible()) << c.id;
    EXPECT_EQ(text({c.area, 100}), c.title);
    EXPECT_EQ(text({c.area, 101}), c.time);
    EXPECT_EQ(text({11}), c.description);
    EXPECT_EQ(text({3, 30}), c.attempts);
    EXPECT_EQ(text({12}), c.best);
    EXPECT_EQ(at({202})->isVisible(), c.ranking) << c.id;
    auto* team = dynamic_cast<engine::ControlButton*>(at({c.area, 203}));
    ASSERT_TRUE(team);
    EXPECT_EQ(team->isEnabled(), c.teamable) << c.id;
    EXPECT_EQ(requests(), std::vector<std::string>{}) << c.id;
    state.invoke(model("onClose"), {});
  }
}

TEST_F(CopyPage, TheArrowsMoveTheDifficultyAndSendItOnEveryPress) {
  // Level 25 opens the difficulties of levels 10 and 20 and leaves those of 30 and 40 locked.
  session.ui().readouts.roleLevel = 25;
  open(18, "{id=18,count=2,max=0,buy=0}");
  auto* label = dynamic_cast<engine::Label*>(at({2, 15, 150}));
  ASSERT_TRUE(label);
  struct Step {
    int button;
    const char* shown;
    engine::Color3 colour;
    const char* sent;
  };
  // The choice starts at 1 and is clamped to 1 to 4: the first press of 206 stays at 1, and the
  // last press of 207 stays at 4, yet both send the value again. Locked difficulties can be chosen
  // and are sent too. The second number, 3, is the dungeon type of 18.
  const Step steps[] = {
      {206, "简单", kGreen, "setFightInterFaceDiff(1, 3)"},
      {207, "普通", kGreen, "setFightInterFaceDiff(2, 3)"},
      {207, "lv.30解锁", kRed, "setFightInterFaceDiff(3, 3)"},
      {207, "lv.40解锁", kRed, "setFightInterFaceDiff(4, 3)"},
      {207, "lv.40解锁", kRed, "setFightInterFaceDiff(4, 3)"},
      {206, "lv.30解锁", kRed, "setFightInterFaceDiff(3, 3)"},
  };
  EXPECT_EQ(label->text(), "简单");
  EXPECT_EQ(label->color(), kGreen);
  for (const Step& step : steps) {
    session.ui().clearRequests();
    press({2, 15, step.button});
    EXPECT_EQ(label->text(), step.shown);
    EXPECT_EQ(label->color(), step.colour);
    EXPECT_EQ(requests(), std::vector<std::string>{step.sent});
  }
  // Begin on a locked difficulty: the tip and nothing more.
  session.ui().clearRequests();
  press({200});
  EXPECT_EQ(requests(), std::vector<std::string>{"ShowTip(\"活动副本难度尚未解锁\")"});
  // A refresh keeps the chosen difficulty.
  answer(18, "{id=18,count=1,max=10,buy=0}");
  // The label was fetched before the refresh, so this also relies on the page redrawing its
  // widgets in place.
  EXPECT_EQ(label->text(), "lv.30解锁");
  EXPECT_EQ(text({3, 30}), "1/3");
}

TEST_F(CopyPage, BeginEntersTheBattleAndEmptiesTheModel) {
  struct Case {
    int id;
    double level;
    const char* record;
    std::vector<std::string> sent;
  };
  // Dungeon 19 has no difficulties, so level 1 is enough and it sends difficulty 1. Level 10 is
  // just enough for the first difficulty of 130, and level 5 is not. A count of -1 is refused like
  // 0.
  const Case cases[] = {
      {19, 1, "{id=19,count=1}", {"setFightInterFaceDiff(1, 4)", "openFightInterfaceView(19)"}},
      {130, 10, "{id=130,count=3}", {"setFightInterFaceDiff(1, 5)", "openFightInterfaceView(130)"}},
      {18, 40, "{id=18,count=0}", {"ShowTip(\"挑战次数不足\")"}},
      {19, 1, "{id=19,count=-1}", {"ShowTip(\"挑战次数不足\")"}},
      {130, 5, "{id=130,count=2}", {"ShowTip(\"活动副本难度尚未解锁\")"}},
  };
  for (const Case& c : cases) {
    session.ui().readouts.roleLevel = c.level;
    open(c.id, c.record);
    press({200});
    EXPECT_EQ(requests(), c.sent) << c.id << " " << c.record;
    // Entering sends two requests, the difficulty and then the battle, while a refusal sends a
    // single tip. The model must lose its hub and its records on entry and keep both on a refusal.
    bool entered = c.sent.size() == 2;
    EXPECT_EQ(model("activityMain").isNil(), entered) << c.id;
    EXPECT_EQ(model("allActsData").table()->empty(), entered) << c.id;
    state.invoke(model("onClose"), {});
  }
}

// A stand-in for the confirmation dialog, built elsewhere: it keeps its record and its action.
struct CopyPurchase : CopyPage {
  TablePtr shown;
  Value action;
  // The base set-up runs first, since the class is registered in the state it prepares. The two
  // functions then replace the constructor and setFunc of the recording class.
  void SetUp() override {
    CopyPage::SetUp();
    Value cls = recordingClass("activityTips", {});
    cls.table()->set("ctor", Value(runtime::makeFunction("activityTips.ctor",
                                                         [this](runtime::State&, runtime::Args a) {
                                                           // Argument 1 is the record the page passes; the
                                                           // object being built comes before it.
                                                           shown = runtime::arg(a, 1).table();
                                                           return runtime::ValueList();
                                                         })));
    cls.table()->set("setFunc",
                     Value(runtime::makeFunction("activityTips.setFunc",
                                                 [this](runtime::State&, runtime::Args a) {
                                                   action = runtime::arg(a, 1);
                                                   return runtime::ValueList();
                                                 })));
  }
};

TEST_F(CopyPurchase, BuyingAnAttemptIsTestedInOrderAndConfirmedByADialog) {
  struct Case {
    double vip;
    const char* record;
    const char* tip;  // none: the dialog opens
  };
  // VIP 5 and 16 lie just outside the range 6 to 15 and get the same tip as a player who has used
  // up the one purchase. A player with an attempt left gets a different tip.
  const Case cases[] = {
      {5, "{id=18,count=0,buy=0}", "当前副本挑战次数已用完！"},
      {6, "{id=18,count=0,buy=0}", nullptr},
      {6, "{id=18,count=0,buy=1}", "当前副本挑战次数已用完！"},
      {15, "{id=18,count=0,buy=0}", nullptr},
      {16, "{id=18,count=0,buy=0}", "当前副本挑战次数已用完！"},
      {6, "{id=18,count=1,buy=0}", "当前有未使用的次数，请用光再买！"},
  };
  for (const Case& c : cases) {
    session.ui().readouts.vip = c.vip;
    // Cleared for each case, so a record from an earlier dialog cannot pass for this one's.
    shown = nullptr;
    open(18, c.record);
    press({3, 205});
    // The dialog is a child of the hub, not of the page, and is found there by name.
    engine::Node* dialog = nodeOf(hub)->childByName("copyTipsView");
    if (c.tip) {
      EXPECT_EQ(requests(), std::vector<std::string>{"ShowTip(\"" + std::string(c.tip) + "\")"})
          << c.vip << " " << c.record;
      EXPECT_EQ(dialog, nullptr);
    } else {
      EXPECT_EQ(requests(), std::vector<std::string>{}) << c.vip << " " << c.record;
      ASSERT_TRUE(dialog);
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->get("text"),
                Value("消耗<img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 "
                      "visible=true />100购买挑战次数"));
      // With neither style given, the real dialog shows the text alone, with both OK and cancel.
      EXPECT_TRUE(shown->get("ytype").isNil());
      EXPECT_TRUE(shown->get("btype").isNil());
    }
    state.invoke(model("onClose"), {});
  }
}

TEST_F(CopyPurchase, OkBuysOnlyWithTheWholePriceAtThatMoment) {
  session.ui().readouts.vip = 6;
  open(130, "{id=130,count=0,buy=0}");
  press({3, 205});
  ASSERT_TRUE(action.isFunction());
  session.ui().readouts.diamonds = 99;
  state.invoke(action, {});
  EXPECT_EQ(requests(), std::vector<std::string>{"ShowTip(\"钻石不足\")"});
  session.ui().clearRequests();
  session.ui().readouts.diamonds = 100;
  state.invoke(action, {});
  EXPECT_EQ(requests(), std::vector<std::string>{"ReqActivityCopyFightNum(130, 5)"});
  // The answer redraws the counters with the bought attempt.
  answer(130, "{id=130,count=1,buy=1}");
  EXPECT_EQ(text({3, 30}), "1/3");
  // The action holds no page: it still works once the page is gone.
  hubPageArea(hub)->removeAllChildren();
  // An advance of zero time lets the removal take effect, so the page is gone before the action
  // runs again.
  director.advance(0);
  session.ui().clearRequests();
  state.invoke(action, {});
  EXPECT_EQ(requests(), std::vector<std::string>{"ReqActivityCopyFightNum(130, 5)"});
}

TEST_F(CopyPage, TheBattleTeamFillsItsSlotsAndARefreshReplacesThem) {
  // Card ids are separated by colons and fill slots 12, 13 and 14 in turn, so two cards leave slot
  // 14 empty.
  session.ui().readouts.copyBattleInfo = "1:2";
  open(18, "{id=18,count=1}");
  auto icon = [&](int slot) { return at({2, slot, 1, 100}); };
  ASSERT_TRUE(icon(12));
  ASSERT_TRUE(icon(13));
  EXPECT_EQ(icon(14), nullptr);
  EXPECT_EQ(icon(12)->scaleX(), 0.8);
  EXPECT_EQ(icon(12)->position(), (engine::Vec2{50, 50}));
  // Kept to compare nodes: the shorter team "3" reaches slot 12 only, and slot 13 must still hold
  // this very icon.
  engine::Node* second = icon(13);
  session.ui().readouts.copyBattleInfo = "3";
  answer(18, "{id=18,count=1}");
  ASSERT_TRUE(icon(12));
  // One child means that the new icon took the place of the old one and was not stacked on it.
  EXPECT_EQ(at({2, 12, 1})->children().size(), 1u);
  EXPECT_EQ(icon(13), second);
  // More cards than slots, and a piece that is no card id: the slots there are, the rest skipped.
  session.ui().readouts.copyBattleInfo = "x:1:2:3";
  state.log().clear();
  answer(18, "{id=18,count=1}");
  EXPECT_TRUE(icon(14));
  EXPECT_EQ(at({2, 13, 1})->children().size(), 1u);
  // The team button opens the battle-team screen, once a press however often the page refreshed.
  session.ui().clearRequests();
  press({2, 203});
  EXPECT_EQ(requests(), std::vector<std::string>{"openBattleTeamView()"});
}

TEST_F(CopyPage, TheOverlayButtonsOpenTheirWindowsOnTheHub) {
  struct Case {
    int button;
    const char* cls;
    const char* name;
    const char* built;
  };
  // copyRule is built with 12, while the other two windows are built with the dungeon's id.
  const Case cases[] = {
      {201, "copyRule", "copyRuleView", "copyRule.new(12)"},
      {202, "copySort", "copySortView", "copySort.new(18)"},
      {204, "copyPrize", "copyPrizeView", "copyPrize.new(18)"},
  };
  // An overlay whose class is not there: one line each, nothing opened, nothing sent.
  open(18, "{id=18,count=1}");
  for (const Case& c : cases)
    state.setGlobal(c.cls, Value());
  for (const Case& c : cases) {
    state.log().clear();
    press({c.button});
    EXPECT_EQ(nodeOf(hub)->childByName(c.name), nullptr);
    EXPECT_EQ(state.log().lines(),
              std::vector<std::string>{"activityCopy 18: the window " + std::string(c.cls) +
                                       " does not exist"});
  }
  EXPECT_EQ(requests(), std::vector<std::string>{});
  for (const Case& c : cases)
    recordingClass(c.cls, {});
  for (const Case& c : cases) {
    calls.clear();
    press({c.button});
    EXPECT_EQ(calls, std::vector<std::string>{c.built});
    EXPECT_TRUE(nodeOf(hub)->childByName(c.name));
  }
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(CopyPage, ADungeonWithoutItsRecordCountsNoAttemptsAndShowsNoTeamWithoutOne) {
  // Level 40 opens all four difficulties, so the refusal at the end can come only from the missing
  // attempts.
  session.ui().readouts.roleLevel = 40;
  open(130, "");
  // Searches the log for the line instead of comparing the whole log, so other lines logged while
  // opening do not matter.
  EXPECT_NE(std::find(state.log().lines().begin(), state.log().lines().end(),
                      "activityCopy 130: no record; it counts as no attempts"),
            state.log().lines().end());
  EXPECT_EQ(text({3, 30}), "0/3");
  EXPECT_EQ(text({12}), "累积星数：0");
  EXPECT_EQ(at({2, 12, 1, 100}), nullptr);
  press({200});
  EXPECT_EQ(requests(), std::vector<std::string>{"ShowTip(\"挑战次数不足\")"});
}

TEST_F(CopyPage, ADungeonPageRemovedFromTheHubIsNeverDrawnOn) {
  open(18, "{id=18,count=1}");
  // The script value outlives its node: after the removal it can still be called, but nodeOf gives
  // null for it.
  Value shown = page();
  hubPageArea(hub)->removeAllChildren();
  director.advance(0);
  ASSERT_EQ(nodeOf(shown), nullptr);
  state.log().clear();
  // Both a late redraw and a late button event must do nothing on such a page: no error line in
  // the log and no request.
  platform::callMethod(state, shown, "afterUpdateView", {});
  platform::callMethod(state, shown, "OnButton", {Value(), Value()});
  EXPECT_EQ(state.log().lines(), std::vector<std::string>{});
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

}  // namespace
}  // namespace arpg::script::testing
