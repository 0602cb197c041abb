#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/rich_text.hpp"
#include "engine/scroll_view.hpp"
#include "script/module/page_fixture.hpp"
#include "script/utils/device_clock.hpp"
#include "script/utils/local_date.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

struct BuyCoin : PageFixture {
  Value window;

  BuyCoin() { setClock(1435881600); }  // 2015-07-03 08:00 at UTC+8
  void setClock(long long seconds) {
    state.service<utils::DeviceClock>().setFixed(
        std::chrono::sys_seconds(std::chrono::seconds(seconds)));
  }

  void show(const std::string& literal, double diamonds, double level = 1) {
    session.ui().readouts.diamonds = diamonds;
    session.ui().readouts.roleLevel = level;
    window = call("showBuyCoinView", {Value(literal)});
    ASSERT_TRUE(nodeOf(window));
    place(window);
    session.ui().clearRequests();
    state.log().clear();
  }
  engine::Node* root() { return rootOf(nodeOf(window)); }
  engine::Node* upper() { return root() ? root()->childByTag(10) : nullptr; }
  engine::ScrollView* list() {
    engine::Node* lower = root() ? root()->childByTag(11) : nullptr;
    return lower ? dynamic_cast<engine::ScrollView*>(lower->childByTag(110)) : nullptr;
  }
  // Single price, multiple price, count, purchases and the several button's words.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (int tag : {103, 104, 105, 106, 108})
      out.push_back(textOf(upper(), tag));
    return out;
  }
  // The record lines from the top of the list down, each as its markup.
  std::vector<std::string> lines() {
    std::vector<engine::Node*> nodes;
    for (const engine::NodePtr& n : list()->container()->children())
      nodes.push_back(n.get());
    std::sort(nodes.begin(), nodes.end(),
              [](engine::Node* a, engine::Node* b) { return a->position().y > b->position().y; });
    std::vector<std::string> out;
    for (engine::Node* n : nodes) {
      auto* rich = n->children().empty()
                       ? nullptr
                       : dynamic_cast<engine::RichLabel*>(n->children().front().get());
      out.push_back(rich ? rich->markup() : "<no rich label>");
    }
    return out;
  }
  void answer(const std::string& literal, const std::string& records) {
    call("updateBuyCoinView", {Value(literal), Value(records)});
  }
};

std::string line(int coin, const std::string& date = "2015:07:03") {
  return "[" + date + "]招财进宝，获得<div fontcolor=#ffff00>" + std::to_string(coin) +
         "</div>金币，真是运气爆棚";
}

TEST_F(BuyCoin, ShowsThePricesAndCountsOfTheState) {
  struct Case {
    const char* literal;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      // The first purchase is free; ten purchases of the multiple list at 5 each.
      {"{curnum=0,buynum=20,count=3}", {"0", "50", "3", "0/20", "招财10次"}},
      // Five left: the single purchase is number 16, the multiple one 16 to 20 at 8 each.
      {"{curnum=15,buynum=20,count=7}", {"6", "40", "7", "15/20", "招财5次"}},
      // Ten purchases across the step between the first two rows of the multiple list.
      {"{curnum=5,buynum=20,count=0}", {"4", "65", "0", "5/20", "招财10次"}},
      // One left: the multiple purchase is still priced from the multiple list.
      {"{curnum=19,buynum=20}", {"6", "8", "", "19/20", "招财1次"}},
      // None left: the multiple price is 0.
      {"{curnum=20,buynum=20,count=\"x\"}", {"8", "0", "x", "20/20", "招财0次"}},
  };
  for (const Case& c : cases) {
    show(c.literal, 0);
    EXPECT_EQ(shown(), c.shown) << c.literal;
    close();
  }
}

TEST_F(BuyCoin, ThePressesBuyOnlyWhatIsLeftAndWhatTheBalanceAtOpeningPays) {
  struct Case {
    const char* literal;
    double diamonds;
    int button;
    std::vector<std::string> sent;
  };
  const std::string noDiamond = "ShowTip(\"钻石不足\")";
  const std::string noneLeft = "ShowTip(\"次数不足\")";
  const Case cases[] = {
      {"{curnum=0,buynum=20}", 50, 101, {"ReqActivityReward(16, 16, 10)"}},
      {"{curnum=0,buynum=20}", 49, 101, {noDiamond}},
      {"{curnum=0,buynum=20}", 0, 100, {"ReqActivityReward(16, 16, 1)"}},
      {"{curnum=15,buynum=20}", 40, 101, {"ReqActivityReward(16, 16, 5)"}},
      {"{curnum=15,buynum=20}", 6, 100, {"ReqActivityReward(16, 16, 1)"}},
      {"{curnum=15,buynum=20}", 5, 100, {noDiamond}},
      {"{curnum=20,buynum=20}", 1000, 100, {noneLeft}},
      {"{curnum=20,buynum=20}", 1000, 101, {noneLeft}},
      {"{curnum=25,buynum=20}", 1000, 101, {noneLeft}},
  };
  for (const Case& c : cases) {
    show(c.literal, c.diamonds);
    press(buttonOf(upper(), c.button));
    EXPECT_EQ(requests(), c.sent) << c.literal << " " << c.diamonds << " " << c.button;
    close();
  }
}

// A purchase count that is no whole number is bad data: the state is skipped with one line, so
// no press sends a part of a purchase; a later state that is sound is read again.
TEST_F(BuyCoin, AStateWithACountThatIsNotWholeIsSkipped) {
  session.ui().readouts.diamonds = 1000;
  window = call("showBuyCoinView", {Value("{curnum=19.5,buynum=20}")});
  place(window);
  EXPECT_TRUE(
      state.log().contains("buyCoin: curnum 19.5 is no whole number; the state is skipped"));
  session.ui().clearRequests();
  press(buttonOf(upper(), 101));
  press(buttonOf(upper(), 100));
  for (const std::string& r : requests())
    EXPECT_EQ(r.find("ReqActivityReward"), std::string::npos) << r;
  answer("{curnum=15,buynum=20}", "");
  answer("{curnum=15,buynum=20.25}", "");
  EXPECT_TRUE(
      state.log().contains("buyCoin: buynum 20.25 is no whole number; the state is skipped"));
  EXPECT_EQ(textOf(upper(), 106), "15/20");
  session.ui().clearRequests();
  press(buttonOf(upper(), 101));
  EXPECT_EQ(requests(), std::vector<std::string>{"ReqActivityReward(16, 16, 5)"});
}

TEST_F(BuyCoin, TheDiamondTestKeepsTheBalanceReadAtOpening) {
  show("{curnum=5,buynum=20}", 65);
  session.ui().readouts.diamonds = 0;
  answer("{curnum=6,buynum=20}", "{coin=3869};");
  // Purchases 7 to 16 cost 4 x 5 + 6 x 8 = 68 now, above the 65 read at opening.
  press(buttonOf(upper(), 101));
  press(buttonOf(upper(), 100));
  EXPECT_EQ(requests(),
            (std::vector<std::string>{"ShowTip(\"钻石不足\")", "ReqActivityReward(16, 16, 1)"}));
}

TEST_F(BuyCoin, OpeningReadsTheDescriptionForThePlayersLevelAndStartsBothEffects) {
  session.ui().clearRequests();
  session.ui().readouts.roleLevel = 2;
  window = call("showBuyCoinView", {Value("{curnum=0,buynum=20}")});
  EXPECT_EQ(textOf(upper(), 107), "1.招财最少可获得3933金币。");
  EXPECT_EQ(textOf(upper(), 109), "2.招财的过程中可能发生暴击，将会获得3倍金币哟。");
  std::vector<std::string> effects;
  for (const std::string& r : requests()) {
    if (r.rfind("AddEffectNode", 0) == 0 || r.rfind("PlayEffectNode", 0) == 0)
      effects.push_back(r);
  }
  ASSERT_EQ(effects.size(), 4u);
  EXPECT_EQ(effects[0], "AddEffectNode(120, \"effect/Effect_card_mao\")");
  EXPECT_EQ(effects[2], "AddEffectNode(121, \"effect/Effect_card_jinbi\")");
}

TEST_F(BuyCoin, AnswersAppendOneDatedLineARecordAndShowTheNewest) {
  show("{curnum=0,buynum=20}", 100);
  answer("{curnum=1,buynum=20,count=4}", "{coin=3869};{coin=11607};");
  EXPECT_EQ(lines(), (std::vector<std::string>{line(3869), line(11607)}));
  answer("{curnum=2,buynum=20,count=5}", "{coin=3869}");
  EXPECT_EQ(lines(), (std::vector<std::string>{line(3869), line(11607), line(3869)}));
  EXPECT_EQ(textOf(upper(), 106), "2/20");
  EXPECT_EQ(textOf(upper(), 105), "5");
  engine::ScrollView* view = list();
  EXPECT_EQ(view->scrolledSize().height, 75);
  EXPECT_EQ(view->scrolledSize().width, view->viewSize().width);
  EXPECT_EQ(view->contentOffset().y, 0);
  EXPECT_TRUE(requests().empty());
  const auto& log = state.log().lines();
  EXPECT_NE(std::find(log.begin(), log.end(), "rocerdText = " + line(11607)), log.end());
}

// The lines carry the device's date at each redraw, in the state's zone, whatever time the
// server's clock shows.
TEST_F(BuyCoin, TheLinesAreDatedByTheDeviceClockInTheStatesZone) {
  show("{curnum=0,buynum=20}", 100);
  session.ui().readouts.serverTime = 1435881600;
  setClock(1456761600);  // 2016-02-29 16:00 UTC
  answer("{curnum=1,buynum=20}", "{coin=5}");
  EXPECT_EQ(lines(), std::vector<std::string>{line(5, "2016:03:01")});
  ASSERT_TRUE(state.service<utils::LocalZone>().setOffset(std::chrono::minutes(0)));
  answer("{curnum=2,buynum=20}", "{coin=6}");
  EXPECT_EQ(lines(), (std::vector<std::string>{line(5, "2016:02:29"), line(6, "2016:02:29")}));
  // A clock beyond any date leaves the date at zero, with one line that says why.
  setClock(100'000'000'000'000);
  state.log().clear();
  answer("{curnum=3,buynum=20}", "{coin=7}");
  EXPECT_EQ(lines().back(), line(7, "00:00:00"));
  EXPECT_TRUE(
      state.log().contains("buyCoin: the device clock gives no date for the purchase lines"));
}

TEST_F(BuyCoin, BadAnswersKeepWhatTheWindowHas) {
  show("{curnum=3,buynum=20}", 100);
  answer("{curnum=4,buynum=20}", "{coin=10}");
  // A state that is no record keeps the last one; a record without a number coin and an empty
  // piece add nothing, the good record beside them is kept.
  answer("curnum=", "{coin=\"<b>\"};;{coin=20};");
  EXPECT_EQ(textOf(upper(), 106), "4/20");
  EXPECT_EQ(lines(), (std::vector<std::string>{line(10), line(20)}));
  const auto& log = state.log().lines();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "buyCoin.afterUpdateRecordView: a purchase record without a number coin "
                      "is skipped"),
            log.end());
}

// An answer that brings only literals the parser refuses is no answer: the window is not
// redrawn (its list lines are not written again), and an empty answer still redraws.
TEST_F(BuyCoin, AnAnswerOfRefusedLiteralsRedrawsNothing) {
  show("{curnum=3,buynum=20}", 100);
  answer("{curnum=4,buynum=20}", "{coin=10}");
  auto redrawn = [&] { return state.log().contains("rocerdText = " + line(10)); };
  for (const char* records : {"", "{coin=", ";{coin=;"}) {
    state.log().clear();
    answer("{curnum=", records);
    EXPECT_FALSE(redrawn()) << records;
  }
  EXPECT_EQ(textOf(upper(), 106), "4/20");
  EXPECT_EQ(lines(), std::vector<std::string>{line(10)});
  state.log().clear();
  answer("", "");
  EXPECT_TRUE(redrawn());
}

TEST_F(BuyCoin, ASecondShowAnswersTheSameWindowAndIgnoresItsState) {
  show("{curnum=0,buynum=20}", 100);
  Value again = call("showBuyCoinView", {Value("{curnum=9,buynum=9}")});
  EXPECT_EQ(nodeOf(again), nodeOf(window));
  EXPECT_EQ(textOf(upper(), 106), "0/20");
}

TEST_F(BuyCoin, CloseEmptiesTheModelAndLaterAnswersReachNothing) {
  show("{curnum=0,buynum=20}", 100);
  call("updateActivity", {Value(13), Value("{id=13,value=1}")});
  press(buttonOf(root(), 500));
  EXPECT_EQ(requests(), std::vector<std::string>{"closeBuyCoinView()"});
  EXPECT_TRUE(model("buyCoinView").isNil());
  EXPECT_TRUE(model("allActsData").table()->get(13).isNil());
  answer("{curnum=1,buynum=20}", "{coin=5};");
  EXPECT_EQ(textOf(upper(), 106), "0/20");
  EXPECT_TRUE(list()->container()->children().empty());
  Value fresh = call("showBuyCoinView", {Value("{curnum=1,buynum=20}")});
  EXPECT_NE(nodeOf(fresh), nodeOf(window));
}

}  // namespace
}  // namespace arpg::script::testing
