/*
 * Checks that calls on the UI host land in a session's trace and request list, and that queries
 * answer from the read-outs a test has set. The session tests reach the host through the `uiApi`
 * global, clear the trace, make their calls and compare whole lists, so order counts as well as
 * content. The last test sets read-outs by operation name, then queries a bridge built on a bare
 * trace, without a session.
 */
#include "sim/ui_bridge.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "host/ui_host.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace arpg::sim {
namespace {

TEST(UiBridge, RequestsAreRecordedAndReadOutsAnswerWhatTheTestSet) {
  Session session(script::allModules(), SessionOptions{1, true});
  session.ui().readouts.vip = 3;
  // The comparison below covers the whole trace, so a line left from before the calls would break
  // it.
  session.trace().clear();
  host::UiHost* ui = session.state().global("uiApi").handle().as<host::UiHost>();
  ASSERT_TRUE(ui);
  ui->ReqActivityReward(1, 1, 3);
  ui->showRwardTips("0:1:100;");
  EXPECT_EQ(ui->GetVip(), 3);
  // GetVip is a query: it appears in the trace with its answer, but not among the requests.
  EXPECT_EQ(session.ui().requests(), (std::vector<std::string>{"ReqActivityReward(1, 1, 3)",
                                                               "showRwardTips(\"0:1:100;\")"}));
  EXPECT_EQ(session.trace().lines(),
            (std::vector<std::string>{"ReqActivityReward(1, 1, 3)", "showRwardTips(\"0:1:100;\")",
                                      "GetVip() = 3"}));
}

TEST(UiBridge, AnEffectIsAttachedToTheGivenNodeAndStartedOnRequest) {
  Session session(script::allModules(), SessionOptions{1, true});
  session.trace().clear();
  host::UiHost* ui = session.state().global("uiApi").handle().as<host::UiHost>();
  ASSERT_TRUE(ui);
  engine::NodePtr cell = engine::Node::create();
  // The trace writes a node as its tag, so this 3 is the first argument in the AddEffectNode line.
  cell->setTag(3);
  std::shared_ptr<engine::Node> fx = ui->AddEffectNode(*cell, "effect/ui_yinzhuang01");
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->parent(), cell.get());
  EXPECT_EQ(fx->name(), "effect/ui_yinzhuang01");
  // Must precede PlayEffectNode, whose trace line shows the tag 1000.
  fx->setTag(1000);
  ui->PlayEffectNode(*fx, 0);
  EXPECT_EQ(session.trace().lines(),
            (std::vector<std::string>{"AddEffectNode(3, \"effect/ui_yinzhuang01\")",
                                      "PlayEffectNode(1000, 0)"}));
}

TEST(UiBridge, TheDiscountShopCountsAreReadPerRowAndABuyIsRecorded) {
  Session session(script::allModules(), SessionOptions{1, true});
  session.ui().readouts.discountBought = 1;
  session.ui().readouts.discountBoughtOf[7] = 3;
  session.trace().clear();
  host::UiHost* ui = session.state().global("uiApi").handle().as<host::UiHost>();
  ASSERT_TRUE(ui);
  // Row 7 has its own count, 3; row 8 has none and falls back to discountBought, 1.
  EXPECT_EQ(ui->getDiscountShopInfoStr(7, 2), 3);
  EXPECT_EQ(ui->getDiscountShopInfoStr(8, 1), 1);
  ui->sendDiscountBuyCount(7, 2);
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{"sendDiscountBuyCount(7, 2)"});
  EXPECT_EQ(session.trace().lines(), (std::vector<std::string>{"getDiscountShopInfoStr(7, 2) = 3",
                                                               "getDiscountShopInfoStr(8, 1) = 1",
                                                               "sendDiscountBuyCount(7, 2)"}));
}

// What a session line `set <operation> [key] <value>` does to the read-outs.
TEST(UiBridge, AReadOutIsSetByItsOperationName) {
  struct Case {
    const char* operation;
    const char* key;
    const char* value;
    const char* fault;
  };
  // The text 1e999 is beyond the range of a double and nan is no usable count, so both are refused
  // with the same message as a word.
  const Case cases[] = {
      {"GetDaliyChargeTimes", "", "1435967999", ""},
      {"GetVip", "", "5", ""},
      {"GetVip", "", "five", "GetVip answers a number"},
      {"GetVip", "", "1e999", "GetVip answers a number"},
      {"GetVip", "", "nan", "GetVip answers a number"},
      {"GetVip", "3", "5", "GetVip takes no argument"},
      {"getItemCount", "51101000", "7", ""},
      {"getItemCount", "x", "7", "getItemCount is set for a number"},
      {"getItemData", "", "{itemid=1,count=2}", ""},
      {"getItemData", "1", "{}", "getItemData answers one text for every argument"},
      {"ReqBuyGift", "", "1", "no read-out named ReqBuyGift"},
  };
  for (const Case& c : cases) {
    // Fresh read-outs for each row, so no case depends on what an earlier one stored.
    UiReadouts r;
    EXPECT_EQ(setReadout(r, c.operation, c.value, c.key), c.fault) << c.operation << " " << c.value;
  }
  UiReadouts r;
  ASSERT_EQ(setReadout(r, "GetDaliyChargeTimes", "1435967999"), "");
  ASSERT_EQ(setReadout(r, "getItemCount", "7", "51101000"), "");
  ASSERT_EQ(setReadout(r, "getItemData", "{itemid=1,count=2}"), "");
  ASSERT_EQ(setReadout(r, "GetDaliyChargeReward_state", "0", "60"), "");
  EXPECT_EQ(r.serverTime, 1435967999);
  EXPECT_EQ(r.itemCountOf.at(51101000), 7);
  // A value set with a key goes to the per-item map and leaves the general count alone.
  EXPECT_EQ(r.itemCount, 0);
  EXPECT_EQ(r.itemData, "{itemid=1,count=2}");
  Trace trace;
  UiBridge bridge(trace);
  bridge.readouts = r;
  EXPECT_EQ(bridge.GetDaliyChargeReward_state(60), 0);
  // Only 60 was given a state, so 300 gets the default 2; the 0 stored for 60 still counts as an
  // answer.
  EXPECT_EQ(bridge.GetDaliyChargeReward_state(300), 2);
}

}  // namespace
}  // namespace arpg::sim
