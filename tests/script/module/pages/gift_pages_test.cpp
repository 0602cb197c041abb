/*
 * Checks the two gift pack pages, whose button is decided by three inputs: the pack's record, the
 * VIP level and the diamonds. A record of value 1 disables the button, both limits met offer the
 * purchase, and anything less leads to the recharge view. openGift() sets the read-outs and opens
 * the page, shown() reads the button back, and the requests tell what a press or a refresh did.
 * The two packs differ in when their reward popup appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

constexpr const char* kCoinPopup =
    "showRwardTips(\"0:2:500;0:62000001:15;0:61000003:15;0:61000004:15;0:61000005:15;0:60000005:"
    "14;\")";
// Expected from a refresh of the diamond page, not from a press: its press sends ReqBuyGift alone.
// The coin page does the reverse and shows kCoinPopup on the press.
constexpr const char* kDimondPopup =
    "showRwardTips(\"0:2:2000;1:43202:1;1:41099:5;0:91000006:4;0:74000003:3;\")";

struct GiftPages : PageFixture {
  struct Page {
    double id;
    const char* slot;
  };
  // The coin page is opened as 136, yet its record, its recharge request and its purchase use id
  // 11. The diamond page uses 12 throughout.
  static constexpr Page kCoin{136, "coinGiftView"};
  static constexpr Page kDimond{12, "dimondGiftView"};

  void openGift(const Page& p, const std::string& records, double vip, double diamonds) {
    // The read-outs must be set before open(): the page takes them while it is built, and a later
    // change has no effect until a refresh.
    session.ui().readouts.vip = vip;
    session.ui().readouts.diamonds = diamonds;
    open("1:136:12", records, p.id);
  }
  // The button's words, and "+" when it is enabled.
  std::string shown(const Page& p) {
    engine::ControlButton* b = buttonOf(pageRoot(p.slot), 201);
    return b ? textOf(pageRoot(p.slot), 202) + (b->isEnabled() ? "+" : "") : "<no button>";
  }
};

// The gold pack needs VIP 3 and 550 diamonds, the diamond pack VIP 6 and 2400.
TEST_F(GiftPages, TheButtonFollowsTheRecordTheVipLevelAndTheDiamondsAndAPressActsOnThem) {
  struct Case {
    Page page;
    const char* records;
    double vip, diamonds;
    const char* shown;
    std::vector<std::string> press;
  };
  // Both limits are inclusive: VIP 3 with 550 diamonds may buy, while 549 diamonds, or VIP 2 with
  // 10000, leads to the recharge view. Value 1 outranks the limits, as VIP 9 with 99999 diamonds
  // still shows the pack as taken. A missing record, value 0 and value 2 leave the decision to the
  // limits.
  const Case cases[] = {
      {kCoin, "", 2, 10000, "立即充值+", {"openChargeView(11)"}},
      {kCoin, "{id=11,value=0}", 3, 550, "领取+", {kCoinPopup, "ReqBuyGift(2, 11, 550)"}},
      {kCoin, "{id=11,value=0}", 3, 549, "立即充值+", {"openChargeView(11)"}},
      {kCoin, "{id=11,value=1}", 9, 99999, "已领取", {}},
      {kCoin, "{id=11,value=2}", 3, 550, "领取+", {kCoinPopup, "ReqBuyGift(2, 11, 550)"}},
      // The limited-time entry's own record does not stand for the gold pack's.
      {kCoin, "{id=136,value=1}", 3, 550, "领取+", {kCoinPopup, "ReqBuyGift(2, 11, 550)"}},
      {kDimond, "", 6, 2400, "领取+", {"ReqBuyGift(2, 12, 2400)"}},
      {kDimond, "{id=12,value=0}", 5, 99999, "立即充值+", {"openChargeView(12)"}},
      {kDimond, "{id=12,value=0}", 6, 2399, "立即充值+", {"openChargeView(12)"}},
      {kDimond, "{id=12,value=1}", 6, 2400, "已领取", {}},
  };
  for (const Case& c : cases) {
    std::string what = std::string(c.page.slot) + " " + c.records + " vip " +
                       std::to_string(c.vip) + " diamonds " + std::to_string(c.diamonds);
    openGift(c.page, c.records, c.vip, c.diamonds);
    EXPECT_EQ(shown(c.page), c.shown) << what;
    press(buttonOf(pageRoot(c.page.slot), 201));
    EXPECT_EQ(requests(), c.press) << what;
    // Pressing again repeats the action: the page does not guard against it.
    session.ui().clearRequests();
    press(buttonOf(pageRoot(c.page.slot), 201));
    EXPECT_EQ(requests(), c.press) << what;
    close();
  }
}

TEST_F(GiftPages, ThePackIsShownWithTheVipLevelItNeeds) {
  struct Case {
    Page page;
    const char* vip;
    std::size_t icons;
  };
  // The icon counts match the entries in the popup strings: six in kCoinPopup and five in
  // kDimondPopup. Opening with VIP 0 and no diamonds shows that the pack is drawn even when it
  // cannot be bought.
  for (const Case& c : {Case{kCoin, "vip3", 6}, Case{kDimond, "vip6", 5}}) {
    openGift(c.page, "", 0, 0);
    engine::Node* root = pageRoot(c.page.slot);
    EXPECT_EQ(textOf(root, 203), c.vip);
    engine::Node* row = root->childByTag(10);
    ASSERT_EQ(row->children().size(), c.icons) << c.page.slot;
    engine::Node* second = row->children()[1].get();
    EXPECT_EQ(row->children()[0]->scaleX(), 0.6);
    EXPECT_EQ(row->children()[0]->position().x, 0);
    EXPECT_DOUBLE_EQ(second->position().x, 0.7 * second->contentSize().width);
    close();
  }
}

TEST_F(GiftPages, ARefreshReadsTheRecordAndTheReadoutsAgainAndOnlyTheDiamondPackShowsItsPopup) {
  struct Case {
    Page page;
    int answer;
    std::vector<std::string> refresh;
    std::vector<std::string> pressAfter;
  };
  const Case cases[] = {
      {kCoin, 11, {}, {kCoinPopup, "ReqBuyGift(2, 11, 550)"}},
      {kDimond, 12, {kDimondPopup}, {"ReqBuyGift(2, 12, 2400)"}},
  };
  for (const Case& c : cases) {
    openGift(c.page, "", 0, 0);
    // A recharge elsewhere counts only once the page reads the read-outs again.
    session.ui().readouts.vip = 10;
    session.ui().readouts.diamonds = 100000;
    press(buttonOf(pageRoot(c.page.slot), 201));
    EXPECT_EQ(requests(),
              (std::vector<std::string>{"openChargeView(" + std::to_string(c.answer) + ")"}));
    session.ui().clearRequests();
    std::string record = "{id=" + std::to_string(c.answer) + ",value=0}";
    // The answer carries the record's id, so 11 has to reach the coin page although that page was
    // opened as 136.
    call("updateActivity", {Value(c.answer), Value(record)});
    EXPECT_EQ(requests(), c.refresh) << c.page.slot;
    EXPECT_EQ(shown(c.page), "领取+") << c.page.slot;
    session.ui().clearRequests();
    press(buttonOf(pageRoot(c.page.slot), 201));
    EXPECT_EQ(requests(), c.pressAfter) << c.page.slot;
    // The answer that the pack is bought disables the button.
    record = "{id=" + std::to_string(c.answer) + ",value=1}";
    call("updateActivity", {Value(c.answer), Value(record)});
    EXPECT_EQ(shown(c.page), "已领取") << c.page.slot;
    close();
  }
}

}  // namespace
}  // namespace arpg::script::testing
