#include "script/utils/reward_icon.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/reward_list.hpp"
#include "sim/trace.hpp"
#include "sim/ui_bridge.hpp"
#include "support/script_fixture.hpp"
#include "support/stand_in_surface.hpp"
#include "support/test_session.hpp"

namespace arpg::script::utils {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

struct RewardIconTest : test::ScriptStateTest {
  // Declared before the bridge, which is built on it: members are initialised in this order and
  // destroyed in reverse.
  sim::Trace trace;
  sim::UiBridge bridge{trace};

  void SetUp() override {
    for (const char* f :
         {"uiItemColor00White.png", "uiItemColor01Green.png", "uiItemColor02Blue.png",
          "uiItemColor03Yello.png", "uiItemColor04Purple.png", "uiItemColor05Gold.png",
          "uiItemColor06silvery.png"}) {
      // Positions and touch areas in the tests below follow from this size: a picture centred at
      // (50, 50), a button of 100 by 100.
      test::standInOf(d).addFrame(f, {100, 100});
    }
    test::standInOf(d).addFrame("dj_di.png", {60, 24});
    // The rows these icons read are the fixture's item and card tables.
    state.service<runtime::AssetRoot>().set(ARPG_TEST_FIXTURES);
    // The handle is made from the address of the fixture's own bridge, so what a tap asks for can
    // be read back from `bridge.requests()`.
    state.setGlobal("uiApi", Value(runtime::HostHandle::of<host::UiHost>(&bridge)));
    d.ensureScene();
  }

  // Tells the item or head picture from the level badge by its source: the picture comes from a
  // file, the badge from a frame. Gives null when the icon has no such child.
  engine::Sprite* pictureOf(const engine::Node& icon) {
    for (const auto& c : icon.children()) {
      auto* s = dynamic_cast<engine::Sprite*>(c.get());
      if (s && s->picture().source == engine::Picture::Source::File)
        return s;
    }
    return nullptr;
  }
  // Looks at direct children alone. The level text hangs one step deeper, under the badge, so it
  // is never taken for the count.
  engine::Label* countOf(const engine::Node& icon) {
    for (const auto& c : icon.children()) {
      if (auto* l = dynamic_cast<engine::Label*>(c.get()))
        return l;
    }
    return nullptr;
  }
  // Returns a copy of the name, so a caller may pass an icon that dies at the end of the
  // expression. The cast is unchecked and relies on the icon's root being a Sprite.
  std::string frameOf(const engine::Node& icon) {
    return static_cast<const engine::Sprite&>(icon).picture().name;
  }
};

// The text ends in a separator, yet only two entries come out and nothing is logged: "0:2:5" is
// kind 0, id 2, count 5, hence the label "x5".
TEST_F(RewardIconTest, AStandardListGivesOneIconPerEntryInOrder) {
  std::vector<engine::NodePtr> icons;
  for (const RewardEntry& e : readRewardList("0:2:5;0:1:5000;", state.log())) {
    icons.push_back(createIcon(state, e.kind, e.id, e.count, true));
  }
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(frameOf(*icons[0]), "uiItemColor04Purple.png");
  EXPECT_EQ(pictureOf(*icons[0])->picture().name, "icon_item/diamond.png");
  ASSERT_NE(countOf(*icons[0]), nullptr);
  EXPECT_EQ(countOf(*icons[0])->text(), "x5");
  EXPECT_EQ(countOf(*icons[0])->color(), (engine::Color3{0, 238, 0}));
  EXPECT_EQ(countOf(*icons[0])->position(), (engine::Vec2{50, 0}));
  EXPECT_EQ(countOf(*icons[0])->fontFile(), "fonts/FZZhengHei-DB-GBK.ttf");
  EXPECT_EQ(countOf(*icons[1])->text(), "x5000");
  EXPECT_TRUE(state.log().lines().empty());
}

TEST_F(RewardIconTest, ACountOfOneOrNoneShowsNoCountLabel) {
  EXPECT_EQ(countOf(*createIcon(state, 0, 1, 1, true)), nullptr);
  EXPECT_EQ(countOf(*createIcon(state, 0, 1, std::nullopt, true)), nullptr);
}

// The neighbour 2001 shows that the id must match exactly; the larger scale of 0.9 goes with the
// head picture. Item 1000 is covered by the started-session test.
TEST_F(RewardIconTest, HeadPicturesForItems1000And2000ItemPicturesOtherwise) {
  auto head = createIcon(state, 0, 2000, 1, false);
  EXPECT_EQ(pictureOf(*head)->picture().name, "icon_head/hero.png");
  EXPECT_DOUBLE_EQ(pictureOf(*head)->scaleX(), 0.9);
  EXPECT_EQ(pictureOf(*head)->position(), (engine::Vec2{50, 50}));
  auto item = createIcon(state, 0, 2001, 1, false);
  EXPECT_EQ(pictureOf(*item)->picture().name, "icon_item/sword.png");
  EXPECT_DOUBLE_EQ(pictureOf(*item)->scaleX(), 0.4);
}

TEST_F(RewardIconTest, CardFramesReduceQualityTenAndZeroIsGold) {
  auto green = createIcon(state, 1, 3, 1, false);
  EXPECT_EQ(frameOf(*green), "uiItemColor01Green.png");
  EXPECT_EQ(pictureOf(*green)->picture().name, "icon_head/card3.png");
  EXPECT_EQ(frameOf(*createIcon(state, 1, 4, 1, false)), "uiItemColor05Gold.png");
  // A quality above ten loses the ten, so 15 is framed as 5, gold. The two tables end apart: 6 is
  // silvery for an item but has no frame, hence null, for a card.
  EXPECT_STREQ(cardFrame(15), "uiItemColor05Gold.png");
  EXPECT_EQ(cardFrame(6), nullptr);
  EXPECT_STREQ(itemFrame(6), "uiItemColor06silvery.png");
  EXPECT_EQ(itemFrame(7), nullptr);
}

TEST_F(RewardIconTest, ItemsOfType9CarryTheLevelBadge) {
  auto icon = createIcon(state, 0, 51101000, 1, false);
  engine::Sprite* badge = nullptr;
  for (const auto& c : icon->children()) {
    auto* s = dynamic_cast<engine::Sprite*>(c.get());
    if (s && s->picture().name == "dj_di.png")
      badge = s;
  }
  ASSERT_NE(badge, nullptr);
  // With this anchor the 60 by 24 badge, unscaled at (50, 95), covers x from 20 to 80 and y from
  // 71 to 95. Its text is centred on y 12, half the badge's height.
  EXPECT_EQ(badge->anchorPoint(), (engine::Vec2{0.5, 1}));
  EXPECT_EQ(badge->position(), (engine::Vec2{50, 95}));
  ASSERT_EQ(badge->children().size(), 1u);
  auto* lv = dynamic_cast<engine::Label*>(badge->children()[0].get());
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(lv->text(), "Lv35");
  EXPECT_EQ(lv->position(), (engine::Vec2{2, 12}));
  EXPECT_EQ(lv->anchorPoint(), (engine::Vec2{0, 0.5}));
}

// The three icons stand 300 apart, so each tap can hit one only. The third was built with the flag
// false and must add no request; the other two requests carry the id, not the count.
TEST_F(RewardIconTest, ATapOpensThePopupUnlessTheTouchFlagIsFalse) {
  auto item = createIcon(state, 0, 2, 5, true);
  item->setPosition(200, 200);  // the frame is centred there: covers 150-250
  auto card = createIcon(state, 1, 3, 1, true);
  card->setPosition(500, 200);
  auto silent = createIcon(state, 0, 1, 1, false);
  silent->setPosition(800, 200);
  d.scene()->addChild(item);
  d.scene()->addChild(card);
  d.scene()->addChild(silent);
  d.tap({200, 200});
  d.tap({500, 200});
  d.tap({800, 200});
  EXPECT_EQ(bridge.requests(),
            (std::vector<std::string>{"showItemInfoTips(2)", "showCardInfoTips(3)"}));
  // Tag 2 is how the touch button is found. Its size equals the frame's, so the whole icon takes
  // the tap.
  auto* button = dynamic_cast<engine::ControlButton*>(item->childByTag(2));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->contentSize(), (engine::Size{100, 100}));
}

TEST_F(RewardIconTest, TheGlobalTakesAnAbsentCountAndTouchFlag) {
  ASSERT_TRUE(state.load("utils/extern"));
  // Count and flag are left out here: no label appears, but the button does. Only an explicit
  // false, as in the second call, leaves the button away.
  Value icon = state.call("createIcon", {Value(0), Value(2)}).first();
  engine::Node* n = platform::nodeOf(icon);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(countOf(*n), nullptr);
  EXPECT_NE(n->childByTag(2), nullptr);
  Value silent = state.call("createIcon", {Value(0), Value(2), Value(3), Value(false)}).first();
  EXPECT_EQ(platform::nodeOf(silent)->childByTag(2), nullptr);
  // Key 0 is where the two tables differ: white for an item, gold for a card.
  EXPECT_EQ(state.global("item_type_id").table()->get(Value(0)).text(), "uiItemColor00White.png");
  EXPECT_EQ(state.global("card_type_id").table()->get(Value(0)).text(), "uiItemColor05Gold.png");
}

// Three different failures, three log lines in all: a kind that is neither 0 nor 1, an id without
// a row, and a quality without a frame. The last still gets its picture, and none of them gives a
// null node.
TEST_F(RewardIconTest, UnknownKindsRowsAndQualitiesGiveAnEmptyPlaceableSprite) {
  auto none = createIcon(state, 2, 1, 1, true);
  EXPECT_TRUE(none->children().empty());
  auto missing = createIcon(state, 0, 99, 1, true);
  EXPECT_TRUE(missing->children().empty());
  auto odd = createIcon(state, 0, 7, 1, false);
  EXPECT_NE(pictureOf(*odd), nullptr);
  EXPECT_EQ(state.log().lines().size(), 3u);
}

// The icon as a window gets it after start-up: `createIcon` of utils/extern over the tables of
// utils/config, its tips going to the bridge that start-up bound to uiApi.
TEST(RewardIconStartedTest, ReadsTheRealTablesAndItsTipsReachTheBridge) {
  test::TestSession t;
  State& s = t.state();
  engine::Director& d = platform::engineOf(s);
  for (const char* f : {"uiItemColor03Yello.png", "uiItemColor05Gold.png"})
    test::standInOf(d).addFrame(f, {100, 100});

  Value item = s.call("createIcon", {Value(0), Value(1000), Value(5)}).first();
  Value card = s.call("createIcon", {Value(1), Value(3)}).first();
  // Owning pointers are taken because a node handed to a script is otherwise kept only to the next
  // step, and these must last until the scene holds them.
  engine::NodePtr itemNode = platform::nodePtrOf(item), cardNode = platform::nodePtrOf(card);
  ASSERT_TRUE(itemNode && cardNode);
  auto* itemFrameSprite = static_cast<engine::Sprite*>(itemNode.get());
  auto* cardFrameSprite = static_cast<engine::Sprite*>(cardNode.get());
  EXPECT_EQ(itemFrameSprite->picture().name, "uiItemColor03Yello.png");  // quality 3
  EXPECT_EQ(cardFrameSprite->picture().name, "uiItemColor05Gold.png");   // quality 0
  std::vector<std::string> pictures;
  for (const engine::NodePtr& n : {itemNode, cardNode}) {
    for (const auto& c : n->children()) {
      auto* pic = dynamic_cast<engine::Sprite*>(c.get());
      if (pic && pic->picture().source == engine::Picture::Source::File) {
        // Name and scale are joined into one text so that a single comparison checks both, in the
        // order item, then card.
        pictures.push_back(pic->picture().name + " " + runtime::formatNumber(pic->scaleX()));
      }
    }
  }
  EXPECT_EQ(pictures,
            (std::vector<std::string>{"icon_head/head_exp.png 0.9", "icon_head/card_3.png 0.9"}));
  EXPECT_TRUE(s.global("item_type_id").isTable());
  EXPECT_TRUE(s.log().lines().empty());

  itemNode->setPosition(200, 200);
  cardNode->setPosition(500, 200);
  d.scene()->addChild(itemNode);
  d.scene()->addChild(cardNode);
  // Drops what start-up traced, so that the comparison below sees the taps alone.
  t.trace().clear();
  d.tap({200, 200});
  d.tap({500, 200});
  EXPECT_EQ(t.ui().requests(),
            (std::vector<std::string>{"showItemInfoTips(1000)", "showCardInfoTips(3)"}));
  EXPECT_EQ(t.trace().lines(),
            (std::vector<std::string>{"showItemInfoTips(1000)", "showCardInfoTips(3)"}));

  // Without a bridge a tap is one line and asks nothing.
  s.setGlobal("uiApi", Value());
  // The icon was built while uiApi was still set, so the log line below shows that the bridge is
  // looked up at the tap and not kept from creation. The earlier requests are cleared, or the
  // check for none would find them.
  t.ui().clearRequests();
  d.tap({200, 200});
  EXPECT_TRUE(t.ui().requests().empty());
  EXPECT_EQ(s.log().lines(), std::vector<std::string>{"uiApi: no UI bridge for showItemInfoTips"});
}

TEST(RewardListTest, ReadsEveryForm) {
  runtime::HostLog log;
  EXPECT_EQ(readRewardList("0:2:5;0:1:5000;", log),
            (std::vector<RewardEntry>{{0, 2, 5}, {0, 1, 5000}}));
  EXPECT_TRUE(readRewardList("", log).empty());
  // A bad fragment is skipped with one line; the others stay.
  EXPECT_EQ(readRewardList("0:1;1:3:1;x:y:z;", log), (std::vector<RewardEntry>{{1, 3, 1}}));
  // The log has not been cleared since the start, so these two lines also show that the good list,
  // the empty text and the trailing separators logged nothing.
  EXPECT_EQ(log.lines().size(), 2u);
  log.clear();

  // A plain number 0 stands for no rewards and is not an error. In the text form the kind is
  // absent and filled in as 0, so "1:500" becomes {0, 1, 500}.
  EXPECT_TRUE(readCurrencyRewards(Value(0), log).empty());
  EXPECT_EQ(readCurrencyRewards(Value("1:500;2:10;"), log),
            (std::vector<RewardEntry>{{0, 1, 500}, {0, 2, 10}}));

  // Class-first: a class of 20 is shown like class 0; the popup keeps kind, id and count.
  EXPECT_EQ(readClassFirstRewards("20:0:2:100;0:1:3:1;", log),
            (std::vector<RewardEntry>{{0, 2, 100}, {1, 3, 1}}));
  // The first of the four fields is dropped and the rest kept as written: "20:0:2:100" becomes
  // "0:2:100".
  EXPECT_EQ(classFirstPopupText("20:0:2:100;0:1:3:1;"), "0:2:100;1:3:1;");

  SignInReward s;
  // Five fields cut at commas: vip, multiple, kind, id, count. The numbers are read despite the
  // blanks, but the popup text keeps them: " 0 ", " 1 " and " 30000" joined by colons give " 0 : 1
  // : 30000;".
  ASSERT_TRUE(readSignInReward("0 , 0 , 0 , 1 , 30000", s, log));
  EXPECT_EQ(s.reward, (RewardEntry{0, 1, 30000}));
  EXPECT_EQ(s.popupText, " 0 : 1 : 30000;");
  ASSERT_TRUE(readSignInReward("3 , 2 , 1 , 3 , 1", s, log));
  EXPECT_EQ(s.vip, 3);
  EXPECT_EQ(s.multiple, 2);
  EXPECT_TRUE(log.lines().empty());
  // Four fields are one too few: the reader answers false and logs one line.
  EXPECT_FALSE(readSignInReward("0 , 0 , 1 , 30000", s, log));
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace arpg::script::utils
