#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "runtime/table.hpp"
#include "script/module/page_fixture.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Table;
using runtime::TablePtr;
using runtime::Value;

constexpr const char* kPurchaseText =
    "消耗<img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true />100购买挑战次数";

// The hub on an event dungeon; the dialog either opened by the page's purchase button, as the
// player meets it, or built on the hub directly with a record of the test's own.
struct TipsDialog : PageFixture {
  engine::Node* dialog() {
    return nodeOf(hub) ? nodeOf(hub)->childByName("copyTipsView") : nullptr;
  }
  engine::Node* root() { return rootOf(dialog()); }
  engine::Node* area(int tag) { return root() ? root()->childByTag(tag) : nullptr; }
  // What an area shows: the markup of a rich label, the text of a plain one, "" when empty.
  std::string shown(int tag) {
    engine::Node* a = area(tag);
    if (!a)
      return "<no area>";
    if (a->children().empty())
      return "";
    engine::Node* only = a->children().front().get();
    if (auto* rich = dynamic_cast<engine::RichLabel*>(only))
      return rich->markup();
    if (auto* label = dynamic_cast<engine::Label*>(only))
      return label->text();
    return "<not a label>";
  }
  engine::ControlButton* ok() { return buttonOf(root(), 100); }
  engine::ControlButton* cancel() { return buttonOf(root(), 101); }

  // A VIP 6 player without attempts presses buy on dungeon 18.
  void openPurchase() {
    session.ui().readouts.vip = 6;
    open("18", "{id=18,count=0,max=0,buy=0}", 18);
    press(buttonOf(pageRoot("activityCopyView")->childByTag(3), 205));
    ASSERT_TRUE(dialog());
    session.ui().clearRequests();
  }
  // A dialog of the record built and put on the hub as the page does.
  void openWith(const TablePtr& record) {
    open("18", "{id=18,count=0}", 18);
    Value made =
        state.invoke(state.global("activityTips").table()->get("new"), {Value(record)}).first();
    ASSERT_TRUE(nodeOf(made));
    nodeOf(hub)->addChild(platform::nodePtrOf(made), 0, "copyTipsView");
  }
  static TablePtr record(std::initializer_list<std::pair<const char*, Value>> fields) {
    TablePtr t = Table::make();
    for (const auto& [k, v] : fields)
      t->set(k, v);
    return t;
  }
};

TEST_F(TipsDialog, ThePurchaseDialogShowsThePriceAndBothButtons) {
  openPurchase();
  EXPECT_EQ(shown(202), kPurchaseText);
  EXPECT_EQ(shown(201), "");
  EXPECT_EQ(shown(203), "");
  ASSERT_TRUE(ok() && cancel());
  EXPECT_TRUE(ok()->isVisible());
  EXPECT_TRUE(cancel()->isVisible());
  // The text hangs by its top centre 5 below the top of its area, wrapped at 420.
  auto* text = dynamic_cast<engine::RichLabel*>(area(202)->children().front().get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->anchorPoint(), (engine::Vec2{0.5, 1}));
  EXPECT_EQ(text->position(), (engine::Vec2{area(202)->contentSize().width / 2,
                                            area(202)->contentSize().height - 5}));
  EXPECT_EQ(text->maxWidth(), 420);
  EXPECT_EQ(text->fontSize(), 22);
  EXPECT_FALSE(text->malformed());
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(TipsDialog, OkRunsThePurchaseActionAndThenClosesCancelOnlyCloses) {
  struct Case {
    const char* press;
    double diamonds;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"ok", 99, {"ShowTip(\"钻石不足\")"}},
      {"ok", 100, {"ReqActivityCopyFightNum(18, 3)"}},
      {"cancel", 100, {}},
  };
  for (const Case& c : cases) {
    openPurchase();
    session.ui().readouts.diamonds = c.diamonds;
    press(std::string(c.press) == "ok" ? ok() : cancel());
    EXPECT_EQ(requests(), c.sent) << c.press << " " << c.diamonds;
    EXPECT_EQ(dialog(), nullptr) << c.press;
    // The page beneath takes touches again: buy opens the dialog anew.
    press(buttonOf(pageRoot("activityCopyView")->childByTag(3), 205));
    EXPECT_TRUE(dialog()) << c.press;
    close();
  }
}

TEST_F(TipsDialog, WhileOpenItSwallowsTheTouchesOfThePageBeneath) {
  openPurchase();
  engine::ControlButton* begin = buttonOf(pageRoot("activityCopyView"), 200);
  press(begin);
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(TipsDialog, EachStyleShowsItsAreasAndButtons) {
  struct Case {
    Value ytype;
    Value btype;
    const char* title;
    const char* limit;
    bool cancel;
  };
  const Case cases[] = {
      {Value(), Value(), "", "", true},       {Value(0), Value(0), "", "", true},
      {Value(1), Value(1), "", "", true},     {Value(2), Value(2), "", "3/5", false},
      {Value(3), Value(1), "标题", "", true}, {Value(4), Value(3), "标题", "3/5", false},
  };
  for (const Case& c : cases) {
    openWith(record({{"ytype", c.ytype},
                     {"btype", c.btype},
                     {"text", Value("正文")},
                     {"title", Value("标题")},
                     {"limit", Value("3/5")}}));
    std::string what = runtime::toText(c.ytype) + "/" + runtime::toText(c.btype);
    EXPECT_EQ(shown(202), "正文") << what;
    EXPECT_EQ(shown(201), c.title) << what;
    EXPECT_EQ(shown(203), c.limit) << what;
    EXPECT_EQ(cancel()->isVisible(), c.cancel) << what;
    // OK alone stands at the horizontal centre of the root.
    if (!c.cancel)
      EXPECT_EQ(ok()->position().x, root()->contentSize().width / 2) << what;
    else
      EXPECT_NE(ok()->position().x, root()->contentSize().width / 2) << what;
    close();
  }
  // Above the fourth style nothing is shown.
  openWith(record({{"ytype", Value(5)}, {"text", Value("正文")}, {"title", Value("标题")}}));
  EXPECT_EQ(shown(202), "");
  EXPECT_EQ(shown(201), "");
  EXPECT_EQ(shown(203), "");
}

TEST_F(TipsDialog, ADialogWithoutAnActionOnlyClosesOnOk) {
  openWith(record({{"btype", Value(2)}, {"text", Value("提示")}}));
  press(ok());
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(TipsDialog, TheOkActionRunsWhileTheDialogStillStands) {
  openWith(record({{"text", Value("正文")}}));
  Value made = platform::nodeValue(state, dialog()->shared_from_this());
  std::vector<bool> standing;
  platform::callMethod(state, made, "setFunc",
                       {Value(runtime::makeFunction("action", [&](runtime::State&, runtime::Args) {
                         standing.push_back(dialog() != nullptr);
                         return runtime::ValueList();
                       }))});
  press(ok());
  EXPECT_EQ(standing, std::vector<bool>{true});
  EXPECT_EQ(dialog(), nullptr);
  // Cancel runs no action.
  openWith(record({{"text", Value("正文")}}));
  made = platform::nodeValue(state, dialog()->shared_from_this());
  platform::callMethod(state, made, "setFunc",
                       {Value(runtime::makeFunction("action", [&](runtime::State&, runtime::Args) {
                         standing.push_back(true);
                         return runtime::ValueList();
                       }))});
  press(cancel());
  EXPECT_EQ(standing.size(), 1u);
  EXPECT_EQ(dialog(), nullptr);
}

// The model forgets the hub when any stand-alone window closes; a dialog open on that hub must
// still close, since it leaves its own parent rather than the model's hub.
TEST_F(TipsDialog, ClosesWhenTheModelNoLongerHoldsItsHub) {
  openPurchase();
  close();
  ASSERT_TRUE(model("activityMain").isNil());
  ASSERT_TRUE(dialog());
  press(cancel());
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

// The action holds the dungeon's numbers, not the page: it still runs on OK after the page
// beneath was replaced, and the dialog still goes.
TEST_F(TipsDialog, OkRunsTheActionWhenThePageBeneathIsGone) {
  openPurchase();
  hubPageArea(hub)->removeAllChildren();
  director.advance(0);
  session.ui().readouts.diamonds = 100;
  press(ok());
  EXPECT_EQ(requests(), std::vector<std::string>{"ReqActivityCopyFightNum(18, 3)"});
  EXPECT_EQ(dialog(), nullptr);
}

}  // namespace
}  // namespace arpg::script::testing
