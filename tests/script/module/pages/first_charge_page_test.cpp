/*
 * Checks the page in slot firstView, whose button takes its words, its enabled state and its
 * action from the value in record 13. The tests open the page on a record string, read the button
 * back through shown() and compare the requests a press leaves. Later records arrive through
 * updateActivity, which has to redraw the button without sending a request of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

constexpr const char* kSlot = "firstView";
constexpr const char* kGift =
    "0:20000004:1;0:20000005:1;0:20000006:1;0:10000002:1;0:1:10000;1:3:1;";

struct FirstCharge : PageFixture {
  engine::Node* root() { return pageRoot(kSlot); }
  engine::ControlButton* button() { return buttonOf(root(), 201); }
  // The words come from tag 202, so a result of "+" alone means an enabled button that carries no
  // words.
  std::string shown() {
    return button() ? textOf(root(), 202) + (button()->isEnabled() ? "+" : "") : "<no button>";
  }
};

TEST_F(FirstCharge, TheButtonFollowsTheRecordsValueAndAPressActsOnIt) {
  struct Case {
    const char* record;
    const char* shown;
    std::vector<std::string> press;
  };
  const Case cases[] = {
      {"{id=13,value=0}", "立即充值+", {"openChargeView(13)"}},
      {"{id=13,value=1}",
       "领取+",
       {"showRwardTips(\"" + std::string(kGift) + "\")", "EnterChargeView()"}},
      {"{id=13,value=2}", "已领取", {}},
      // A value the page does not know leaves the button as the layout made it, and does nothing.
      {"{id=13,value=7}", "+", {}},
      {"{id=13}", "+", {}},
  };
  for (const Case& c : cases) {
    open("1:13", c.record, 13);
    EXPECT_EQ(shown(), c.shown) << c.record;
    // Value 2 is pressed as well: its button is disabled, so the list has to stay empty.
    press(button());
    EXPECT_EQ(requests(), c.press) << c.record;
    close();
  }
}

TEST_F(FirstCharge, TheGiftIsShownAsOneIconAnEntry) {
  open("1:13", "{id=13,value=0}", 13);
  engine::Node* row = root()->childByTag(2);
  // kGift holds six entries, each ended by ";", and each becomes one child of the row.
  ASSERT_EQ(row->children().size(), 6u);
  EXPECT_EQ(row->children()[0]->scaleX(), 0.6);
  EXPECT_DOUBLE_EQ(row->children()[1]->position().x, 0.7 * row->children()[1]->contentSize().width);
}

TEST_F(FirstCharge, ARefreshReadsTheRecordAgain) {
  open("1:13", "{id=13,value=0}", 13);
  call("updateActivity", {Value(13), Value("{id=13,value=1}")});
  EXPECT_EQ(shown(), "领取+");
  call("updateActivity", {Value(13), Value("{id=13,value=2}")});
  EXPECT_EQ(shown(), "已领取");
  // An unknown value keeps what the last known one showed.
  call("updateActivity", {Value(13), Value("{id=13,value=9}")});
  EXPECT_EQ(shown(), "已领取");
  EXPECT_TRUE(requests().empty());
}

}  // namespace
}  // namespace arpg::script::testing
