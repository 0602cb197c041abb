#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label.hpp"
#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

constexpr const char* kSlot = "playerReturnView";

// The shipped reward table holds no returning-player gift, so these tests read the tables under
// fixtures/player_return, which add one of three entries: 10000 gold, 50 diamonds and card 3.
struct PlayerReturn : PageFixture {
  PlayerReturn() : PageFixture(ARPG_TEST_FIXTURES "/player_return") {}
  engine::Node* root() { return pageRoot(kSlot); }
  engine::ControlButton* button() { return buttonOf(root(), 201); }
  // The count label of each icon, "" for an icon without one.
  std::vector<std::string> counts() {
    std::vector<std::string> out;
    for (const auto& icon : root()->childByTag(2)->children()) {
      std::string count;
      for (const auto& part : icon->children()) {
        auto* label = dynamic_cast<engine::Label*>(part.get());
        if (label && label->text().starts_with("x"))
          count = label->text();
      }
      out.push_back(count);
    }
    return out;
  }
};

TEST_F(PlayerReturn, TheRecordsCountsReplaceTheTablesAndThePressClaims) {
  struct Case {
    const char* record;
    std::vector<std::string> icons;
    bool enabled;
    std::vector<std::string> press;
  };
  const std::string claim = "ReqActivityReward(15, 15, 0)";
  const Case cases[] = {
      {"{id=15,value=1,count=\"5:5:1\"}",
       {"x5", "x5", ""},
       true,
       {"showRwardTips(\"0:1:5;0:2:5;1:3:1;\")", claim}},
      {"{id=15,value=2,count=\"\"}",
       {"", "", ""},
       true,
       {"showRwardTips(\"0:1:0;0:2:0;1:3:0;\")", claim}},
      {"{id=15,value=1}", {"", "", ""}, true, {"showRwardTips(\"0:1:0;0:2:0;1:3:0;\")", claim}},
      // Fewer counts than entries: the missing ones show none and carry 0.
      {"{id=15,value=1,count=\"12\"}",
       {"x12", "", ""},
       true,
       {"showRwardTips(\"0:1:12;0:2:0;1:3:0;\")", claim}},
      {"{id=15,value=1,count=7}",
       {"x7", "", ""},
       true,
       {"showRwardTips(\"0:1:7;0:2:0;1:3:0;\")", claim}},
      // A count that is no number counts as 0; a fraction is written whole.
      {"{id=15,value=1,count=\"x:2.5:3\"}",
       {"", "x2.5", "x3"},
       true,
       {"showRwardTips(\"0:1:0;0:2:2;1:3:3;\")", claim}},
      {"{id=15,value=0,count=\"5:5:1\"}", {"x5", "x5", ""}, false, {}},
      {"{id=15,value=-3}", {"", "", ""}, false, {}},
  };
  for (const Case& c : cases) {
    open("1:15:2", std::string("{id=1,team=12,count=3,flag=0};") + c.record, 15);
    ASSERT_TRUE(root()) << c.record;
    EXPECT_EQ(counts(), c.icons) << c.record;
    EXPECT_EQ(textOf(root(), 202), "领取") << c.record;
    EXPECT_EQ(button()->isEnabled(), c.enabled) << c.record;
    press(button());
    EXPECT_EQ(requests(), c.press) << c.record;
    close();
  }
}

TEST_F(PlayerReturn, ThePressIsLoggedWithItsTip) {
  open("15", "{id=15,value=1,count=\"5:5:1\"}", 15);
  state.log().clear();
  press(button());
  EXPECT_TRUE(state.log().contains("returnTipsStr = 0:1:5;0:2:5;1:3:1;"));
}

// The shipped tables.
struct PlayerReturnShipped : PageFixture {
  engine::Node* root() { return pageRoot(kSlot); }
};

TEST_F(PlayerReturnShipped, WithoutAGiftInTheTableThePageShowsNoIconsAndStillClaims) {
  open("15", "{id=15,value=1,count=\"5:5:1\"}", 15);
  EXPECT_TRUE(root()->childByTag(2)->children().empty());
  press(buttonOf(root(), 201));
  EXPECT_EQ(requests(), std::vector<std::string>{"ReqActivityReward(15, 15, 0)"});
}

}  // namespace
}  // namespace arpg::script::testing
