/*
 * Checks the first recharge window: which buttons it shows for a given state, what each press
 * sends and how the gift is laid out. The state comes as a record literal in the call itself, and
 * show() passes it on, keeps the window and clears the requests so that each test sees only its
 * own. The tests then compare the buttons, the amount text, the requests and the model's entry for
 * the window, which is gone once the window has closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

// Six entries of three numbers, enough for two rows of three slots. No literal passed to the
// window contains them: the gift is the window's own, and the claim popup must repeat it exactly.
constexpr const char* kGift =
    "0:20000004:1;0:20000005:1;0:20000006:1;0:10000002:1;0:1:10000;1:3:1;";

struct FirstRecharge : PageFixture {
  Value window;

  void show(const std::string& literal) {
    window = call("showFirstRechargeView", {Value(literal)});
    ASSERT_TRUE(nodeOf(window));
    place(window);
    session.ui().clearRequests();
  }
  engine::Node* root() { return rootOf(nodeOf(window)); }
  // Hidden wins over disabled, so an invisible button is reported as "hidden" whether or not it is
  // enabled.
  static std::string shownOf(engine::ControlButton* b) {
    if (!b)
      return "<no button>";
    return !b->isVisible() ? "hidden" : b->isEnabled() ? "shown" : "disabled";
  }
  // The recharge button, the claim button and the amount recharged.
  std::vector<std::string> shown() {
    return {shownOf(buttonOf(root(), 10)), shownOf(buttonOf(root(), 11)), textOf(root(), 2)};
  }
};

TEST_F(FirstRecharge, TheButtonsFollowTheValueAndEachPressSendsItsRequests) {
  struct Case {
    const char* literal;
    std::vector<std::string> shown;
    int button;
    std::vector<std::string> sent;
    bool closes;
  };
  // Value 0 offers the recharge, 1 the claim and 2 the claim already made, while seal is only the
  // amount in the text. A claim shows the popup, enters the charge view and closes the window, in
  // that order.
  const Case cases[] = {
      {"{id=13,value=0,seal=0}",
       {"shown", "hidden", "已充值: 0元"},
       10,
       {"openChargeView(13)"},
       false},
      {"{id=13,value=1,seal=6}",
       {"hidden", "shown", "已充值: 6元"},
       11,
       {"showRwardTips(\"" + std::string(kGift) + "\")", "EnterChargeView()",
        "closeFirstRechargeView()"},
       true},
      // A claimed gift shows its button disabled, and a press on it reaches nothing.
      {"{id=13,value=2,seal=30}", {"hidden", "disabled", "已充值: 30元"}, 11, {}, false},
      // A value the window does not know leaves both buttons as the layout made them.
      {"{id=13,value=5,seal=1}",
       {"shown", "shown", "已充值: 1元"},
       100,
       {"closeFirstRechargeView()"},
       true},
  };
  for (const Case& c : cases) {
    show(c.literal);
    EXPECT_EQ(shown(), c.shown) << c.literal;
    // The last case presses 100, the close button, since neither of the other two was set by its
    // value.
    press(buttonOf(root(), c.button));
    EXPECT_EQ(requests(), c.sent) << c.literal;
    EXPECT_EQ(model("firstRView").isNil(), c.closes) << c.literal;
    close();
  }
}

TEST_F(FirstRecharge, ARefreshTakesTheNewValueAndSeal) {
  show("{id=13,value=0,seal=0}");
  // A refresh needs no id, only value and seal.
  call("updateFirstRechargeView", {Value("{value=1,seal=12}")});
  EXPECT_EQ(shown(), (std::vector<std::string>{"hidden", "shown", "已充值: 12元"}));
  call("updateFirstRechargeView", {Value("{value=2,seal=12}")});
  EXPECT_EQ(shown(), (std::vector<std::string>{"hidden", "disabled", "已充值: 12元"}));
  // A literal that is no record, or lacks a field, keeps what the window had; the claim
  // button is never enabled again.
  call("updateFirstRechargeView", {Value("value=")});
  call("updateFirstRechargeView", {Value("{value=1}")});
  EXPECT_EQ(shown(), (std::vector<std::string>{"hidden", "disabled", "已充值: 12元"}));
  EXPECT_TRUE(requests().empty());
}

TEST_F(FirstRecharge, TheRechargeButtonKeepsTheWindowOpenAndASecondShowAnswersIt) {
  show("{id=13,value=0,seal=0}");
  press(buttonOf(root(), 10));
  // The new id 14 and value 1 are ignored while the window stands: the recharge button still works
  // and sends 13 again.
  Value again = call("showFirstRechargeView", {Value("{id=14,value=1,seal=3}")});
  EXPECT_EQ(nodeOf(again), nodeOf(window));
  press(buttonOf(root(), 10));
  EXPECT_EQ(requests(), (std::vector<std::string>{"openChargeView(13)", "openChargeView(13)"}));
}

TEST_F(FirstRecharge, TheGiftFillsTwoRowsOfThreeSlots) {
  show("{id=13,value=0,seal=0}");
  std::vector<engine::Node*> rows;
  for (const engine::NodePtr& child : root()->children()) {
    // The gift rows have no tag or name of their own, so they are recognised by the default tag -1
    // and an empty name. Another such child directly under the root would upset the count of two.
    if (child->tag() == -1 && child->name().empty())
      rows.push_back(child.get());
  }
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->position().y - rows[1]->position().y, 75);
  EXPECT_EQ(rows[0]->position().x, rows[1]->position().x);
  for (engine::Node* row : rows) {
    ASSERT_EQ(row->children().size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
      const engine::NodePtr& icon = row->children()[j];
      EXPECT_EQ(icon->scaleX(), 0.8);
      EXPECT_EQ(icon->anchorPoint().x, 0);
      EXPECT_EQ(icon->anchorPoint().y, 1);
      // Slots start 0.9 of an icon's width apart: a width of 100 gives 0, 90 and 180.
      EXPECT_DOUBLE_EQ(icon->position().x, 0.9 * icon->contentSize().width * j);
    }
  }
  // Entry 4 opens the second row, and the card, entry 6, ends it.
  EXPECT_EQ(rows[1]->children()[0]->children().back()->tag(), 10000002);
  // The tag is the middle number of the gift entry: 10000002 for the fourth, and 3 for the sixth,
  // 1:3:1.
  EXPECT_EQ(rows[1]->children()[2]->children().back()->tag(), 3);
}

}  // namespace
}  // namespace arpg::script::testing
