/*
 * Opens the hub on the week card page, presses its go button and checks the overlay this puts on
 * top of the hub. The record's list decides which slots are filled; a card's purchase flag and
 * last claim, with the diamond balance, decide what its button shows and which requests a press
 * sends. An answer through updateActivity then redraws the buttons. The overlay's buttons share a
 * limit of one press a clock second, so tests that press again move the clock first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rich_text.hpp"
#include "engine/sprite.hpp"
#include "script/module/page_fixture.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

// The stand-in's server time is 2015-07-03 08:00 in the screens' zone (UTC+8).
constexpr const char* kToday = "1435878000";     // 07:00 the same day
// The same day of the month as today, in another month: a claim test that compared just day
// numbers would refuse this card.
constexpr const char* kMonthAgo = "1433332800";  // 2015-06-03 20:00

constexpr const char* kDiamondPrice =
    "<img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true />";

struct WeekCard : PageFixture {
  static std::string record(const std::string& list) {
    return "{id=132,stage=1,list=\"" + list + "\"}";
  }
  // The claim time is put in unquoted, so a caller can pass a number or a text. The list is itself
  // inside quotes, so such a text needs escaped ones. 0 stands for never claimed.
  static std::string card(int id, int bought, const std::string& claimed = "0") {
    return "{id=" + std::to_string(id) + ",buy_flag=" + std::to_string(bought) +
           ",ltime=" + claimed + "}";
  }
  engine::Node* hubNode() { return nodeOf(hub); }
  engine::Node* overlay() { return hubNode() ? hubNode()->childByName("weekCardView") : nullptr; }
  engine::Node* slot(int i) {
    engine::Node* root = rootOf(overlay());
    return root ? root->childByTag(i) : nullptr;
  }
  engine::ControlButton* cardButton(int i) { return buttonOf(slot(i), 11); }
  engine::ControlButton* closeButton() {
    engine::Node* o = overlay();
    return o && !o->children().empty() ? buttonOf(o->children().front().get(), 105) : nullptr;
  }
  // Opens the hub on the week card page and the overlay over it with the record's list.
  void openOverlay(const std::string& list) {
    open("1:132", record(list), 132);
    // This press does not count against the overlay's limit of one a second: tests press a card
    // right after it without moving the clock.
    press(buttonOf(pageRoot("weekView"), 10));
    ASSERT_TRUE(overlay());
    session.ui().clearRequests();
  }
  // The button's words as shown, and "+" when the button is enabled.
  std::string shown(int i) {
    engine::Node* words = slot(i) ? slot(i)->childByTag(12) : nullptr;
    engine::ControlButton* b = cardButton(i);
    // Two children here would mean a redraw that left the old words in place, so any number but
    // one is reported.
    if (!words || !b || words->children().size() != 1)
      return "<no single words>";
    engine::Node* w = words->children().front().get();
    std::string text;
    if (auto* rich = dynamic_cast<engine::RichLabel*>(w))
      text = rich->markup();
    else if (auto* label = dynamic_cast<engine::Label*>(w))
      text = label->text();
    return text + (b->isEnabled() ? "+" : "");
  }
  std::string picture(int i) {
    auto* s = slot(i) ? dynamic_cast<engine::Sprite*>(slot(i)->childByTag(10)) : nullptr;
    return s ? s->picture().name : "<no picture>";
  }
  // The next press falls in a later clock second.
  void nextSecond() { director.advance(1); }
};

TEST_F(WeekCard, ThePageShowsItsPictureAndItsGoButtonOpensTheOverlayOnTopOfTheHub) {
  open("1:132", record(card(10, 0)), 132);
  engine::Node* root = pageRoot("weekView");
  ASSERT_TRUE(root);
  auto* pic = dynamic_cast<engine::Sprite*>(root->childByTag(1));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->picture().name, "ui_res/activitynew/UI_activity_pic_16.png");
  EXPECT_EQ(textOf(root, 12), "前往");
  EXPECT_FALSE(root->childByTag(11)->isVisible());
  EXPECT_FALSE(root->childByTag(13)->isVisible());
  EXPECT_TRUE(buttonOf(root, 10)->isVisible());
  EXPECT_FALSE(overlay());
  press(buttonOf(root, 10));
  ASSERT_TRUE(overlay());
  EXPECT_EQ(hubNode()->children().back().get(), overlay());
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(WeekCard, TheGoButtonWithoutAHubOpensNothing) {
  open("1:132", record(card(10, 0)), 132);
  // Page and button are fetched while the hub is open, and the handler is called directly after
  // close, standing for a press that comes too late.
  Value page = this->page("weekView");
  engine::Node* go = buttonOf(pageRoot("weekView"), 10);
  close();
  state.invoke(state.global("weekCard").table()->get("OnButton"),
               {page, platform::nodeValue(state, go->shared_from_this())});
  EXPECT_FALSE(overlay());
}

TEST_F(WeekCard, TheListedCardsFillTheSlotsInDisplayOrderAndACardWithoutARowIsLeftOut) {
  // Card 20 comes first in the list but has the later Box; 999 has no row.
  openOverlay(card(20, 0) + ":" + card(999, 0) + "::" + card(10, 0));
  // Slot 1 shows card 10 at 200 and slot 2 card 20 at 350, the reverse of the list. Card 999 and
  // the empty piece between the colons take no slot, so 3 to 6 stay hidden.
  EXPECT_EQ(picture(1), "activitynew/UI_activity_card_7.png");
  EXPECT_EQ(picture(2), "activitynew/UI_activity_card_8.png");
  for (int i : {1, 2})
    EXPECT_TRUE(slot(i)->isVisible()) << i;
  for (int i : {3, 4, 5, 6})
    EXPECT_FALSE(slot(i)->isVisible()) << i;
  EXPECT_EQ(shown(1), std::string(kDiamondPrice) + "200+");
  EXPECT_EQ(shown(2), std::string(kDiamondPrice) + "350+");
  for (int i : {1, 2}) {
    EXPECT_EQ(slot(i)->childByTag(13)->children().size(), 1u) << i;
    EXPECT_EQ(slot(i)->childByTag(14)->children().size(), 1u) << i;
  }
  EXPECT_TRUE(state.log().contains("weekCardView: no week_data row 999"));
}

TEST_F(WeekCard, APressBuysOrClaimsByTheCardsStateAndTheBalance) {
  struct Case {
    const char* what;
    std::string list;
    double diamonds;
    const char* shown;
    std::vector<std::string> press;
  };
  const std::string popup = "showRwardTips(\"0:71000001:50;0:72000001:100\")";
  // The price is 200: a balance of 199 gets the tip alone, 200 buys. The claim cases run with a
  // balance of 0, since a claim costs no diamonds. A purchase and a claim each send two requests
  // in a fixed order.
  const Case cases[] = {
      {"unbought, one diamond short", card(10, 0), 199, "200+", {"ShowTip(\"购买所需货币不足\")"}},
      {"unbought, enough diamonds",
       card(10, 0),
       200,
       "200+",
       {"openChargeView(132)", "buyWeekById(10)"}},
      {"bought, last claimed a month ago on the same day of the month",
       card(10, 1, kMonthAgo),
       0,
       "领取+",
       {popup, "ReqBuyGift(132, 132, 10)"}},
      {"bought, never claimed", card(10, 1), 0, "领取+", {popup, "ReqBuyGift(132, 132, 10)"}},
      {"bought, last claimed as a text",
       card(10, 1, "\\\"1433332800\\\""),
       0,
       "领取+",
       {popup, "ReqBuyGift(132, 132, 10)"}},
      {"bought, claimed today", card(10, 1, kToday), 0, "领取", {}},
  };
  for (const Case& c : cases) {
    session.ui().readouts.diamonds = c.diamonds;
    openOverlay(c.list);
    std::string words = shown(1);
    if (words.rfind(kDiamondPrice, 0) == 0)
      words.erase(0, std::string(kDiamondPrice).size());
    EXPECT_EQ(words, c.shown) << c.what;
    // The press checks the claim day itself, not only through the button's state.
    cardButton(1)->setEnabled(true);
    press(cardButton(1));
    EXPECT_EQ(requests(), c.press) << c.what;
    close();
    // Without this the next case's press could fall in the same second and be ignored.
    nextSecond();
  }
}

TEST_F(WeekCard, ASecondPressInTheSameClockSecondIsIgnoredWhicheverButtonItHits) {
  // 1000 diamonds pay for either card, 200 or 350, so the missing second purchase comes from the
  // clock and not from the balance.
  session.ui().readouts.diamonds = 1000;
  openOverlay(card(10, 0) + ":" + card(20, 0));
  press(cardButton(1));
  press(cardButton(2));
  press(closeButton());
  EXPECT_EQ(requests(), (std::vector<std::string>{"openChargeView(132)", "buyWeekById(10)"}));
  EXPECT_TRUE(overlay());
  nextSecond();
  press(cardButton(2));
  EXPECT_EQ(requests(), (std::vector<std::string>{"openChargeView(132)", "buyWeekById(10)",
                                                  "openChargeView(132)", "buyWeekById(20)"}));
}

TEST_F(WeekCard, TheAnswerRedrawsTheButtonsOfTheSlotsBuiltAtOpen) {
  session.ui().readouts.diamonds = 1000;
  openOverlay(card(10, 0) + ":" + card(20, 1, kMonthAgo));
  EXPECT_EQ(shown(2), "领取+");
  press(cardButton(1));
  // The answer lists just card 10, now bought and last claimed a month ago, so its button turns
  // from the price to a claim. The slots are not built again from the shorter list.
  call("updateActivity", {Value(132.0), Value(record(card(10, 1, kMonthAgo)))});
  // Card 20 left the list and keeps its entry.
  EXPECT_EQ(shown(1), "领取+");
  EXPECT_EQ(shown(2), "领取+");
  nextSecond();
  session.ui().clearRequests();
  press(cardButton(1));
  EXPECT_EQ(requests(), (std::vector<std::string>{"showRwardTips(\"0:71000001:50;0:72000001:100\")",
                                                  "ReqBuyGift(132, 132, 10)"}));
  call("updateActivity", {Value(132.0), Value(record(card(10, 1, kToday)))});
  EXPECT_EQ(shown(1), "领取");
}

TEST_F(WeekCard, TheCloseButtonRemovesTheOverlayFromTheHub) {
  openOverlay(card(10, 0));
  press(closeButton());
  EXPECT_FALSE(overlay());
  EXPECT_EQ(requests(), std::vector<std::string>{});
  // With the overlay gone the page's go button is reached again.
  nextSecond();
  press(buttonOf(pageRoot("weekView"), 10));
  EXPECT_TRUE(overlay());
}

// Opening and closing a stand-alone window empties the model, the hub included, while the hub
// and its overlay stay on screen: the overlay must still close, not swallow every touch for good.
TEST_F(WeekCard, TheCloseButtonStillWorksAfterABuyGoldWindowEmptiedTheModel) {
  openOverlay(card(10, 0));
  Value buyGold = call("showBuyCoinView", {Value("{curnum=0,buynum=20,count=1}")});
  place(buyGold);
  press(buttonOf(rootOf(nodeOf(buyGold)), 500));
  ASSERT_EQ(requests().back(), "closeBuyCoinView()");
  // The press above sends a request; the test takes the window's node away itself, so that it does
  // not lie over the overlay.
  nodeOf(buyGold)->removeFromParent();
  // Without an emptied model the test would merely repeat the plain close.
  ASSERT_TRUE(model("activityMain").isNil());
  press(closeButton());
  EXPECT_FALSE(overlay());
}

TEST_F(WeekCard, TheOverlaySwallowsTheTouchesMeantForThePageBeneath) {
  openOverlay(card(10, 0));
  engine::Node* first = overlay();
  // The tap lands where the go button is, but the overlay lies above it and takes the touch.
  press(buttonOf(pageRoot("weekView"), 10));
  EXPECT_EQ(hubNode()->children().back().get(), first);
  // overlay() gives one child by name, so a second overlay would show up in a count but not there.
  int overlays = 0;
  for (const engine::NodePtr& child : hubNode()->children())
    overlays += child->name() == "weekCardView";
  EXPECT_EQ(overlays, 1);
}

}  // namespace
}  // namespace arpg::script::testing
