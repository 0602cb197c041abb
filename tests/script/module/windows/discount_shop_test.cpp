/*
 * Drives the discount shop window through the script calls and touches that a host and a player
 * would use, then checks the node tree and the requests sent back. String builders write the title
 * and page literals, open() puts them in the session's readouts and opens the window, and the
 * other helpers read the tree by tag or widget type. Readouts that the first drawing needs must be
 * set before open(). A test that opens several windows closes each one first, because an open
 * while a window stands answers that same window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/rich_text.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

// The lower-left path is "0.0", which means no picture, so this one title covers both present and
// absent decorations. The end time is 23:59:59 on 9 July in UTC, so the date line's expected
// 2015.07.10 is not the plain UTC date.
constexpr const char* kTitle =
    "{id=3,mStartTime=1435708800,mEndTime=1436486399,strTitle={title=\"限时折扣\","
    "middle_adorn_path=\"UI_discount_title_1.png\",left_adorn_path=\"UI_adorn_left.png\","
    "right_adorn_path=\"UI_adorn_right.png\",lower_left_adorn_path=\"0.0\","
    "lower_right_adorn_path=\"UI_adorn_corner.png\"}}";

// One offer as the host writes it.
std::string row(int id, int arguments, const std::string& more = "") {
  // The extra fields go last and must begin with a comma. They may repeat a key written above, and
  // the later value is the one that counts: ",times=1" after times=3 gives an offer that shows
  // 1/1.
  return "{id=" + std::to_string(id) + ",arguments=" + std::to_string(arguments) +
         ",award=\"0:20000004:1;0:1:10000;\",title1=\"礼包\",title2=\"0.0\",times=3,"
         "original_price=300,present_price=150,price_type=1,sale=1,text=\"5折\"" +
         more + "}";
}

// The page's id is ten times its sort_id, so an entry keyed by the wrong one would be named "50"
// instead of "5". Rows are inserted as they come, which lets a test pass a record with no id or a
// bare number. The times text is replaced whole: giving only a startTime leaves the endTime out.
std::string shopPage(int sortId, const std::string& title, const std::vector<std::string>& rows,
                     const std::string& times = "startTime=1435708800,endTime=1436486399") {
  std::string data;
  // The comma is written only when something stands before it, so three rows give two commas and
  // no rows give an empty table.
  for (const std::string& r : rows)
    data += (data.empty() ? "" : ",") + r;
  return "{str_main={id=" + std::to_string(sortId * 10) + ",sort_id=" + std::to_string(sortId) +
         ",title=\"" + title + "\"}," + times + ",str_data={" + data + "}}";
}

// Keeps the order of the list, which the tests rely on to check the order of the entries.
std::string pages(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& p : list)
    out += (out.empty() ? "" : ",") + p;
  return "{" + out + "}";
}

// Pages 5, 2 and 9 in that order; page 5's offers come with arguments 30, 10 and 20.
std::string threePages() {
  return pages({shopPage(5, "每日", {row(501, 30), row(502, 10), row(503, 20)}),
                shopPage(2, "周末", {row(201, 1)}), shopPage(9, "节日", {row(901, 1)})});
}

// The helpers walk the tree anew at each call, because a change of page puts another container in
// the page area. Pointers to rows or buttons should therefore not be carried across a tap on
// another entry. Under the root, tag 103 is the list of entries, 104 the page area and 7 the
// holder of the date line.
struct DiscountShop : PageFixture {
  Value window;

  // The requests are cleared last, so requests() holds only what the test's own actions send. A
  // failed assertion here leaves this helper but not the calling test.
  void open(const std::string& title, const std::string& main) {
    session.ui().readouts.discountShopTitle = title;
    session.ui().readouts.discountShopMain = main;
    window = call("openDiscountActivityView", {Value(3)});
    ASSERT_TRUE(nodeOf(window));
    place(window);
    session.ui().clearRequests();
  }
  engine::Node* root() { return rootOf(nodeOf(window)); }
  // Null when there is no root, no child with the tag, or a child of another type. The helpers
  // below use the result unchecked, so they need a window that opened.
  engine::ScrollView* view(int tag) {
    return root() ? dynamic_cast<engine::ScrollView*>(root()->childByTag(tag)) : nullptr;
  }
  engine::Node* shownPage() { return view(104)->container(); }
  // The entries from the top: the page's key, "selected" while its selected picture shows and
  // "dot" while its red dot does.
  std::vector<std::string> entries() {
    std::vector<engine::Node*> cells;
    for (const engine::NodePtr& c : view(103)->container()->children())
      cells.push_back(c.get());
    // A larger y is higher up, so sorting by falling y gives the order seen on screen whatever the
    // order of the children. Cells at equal height keep their child order.
    std::stable_sort(cells.begin(), cells.end(), [](engine::Node* a, engine::Node* b) {
      return a->position().y > b->position().y;
    });
    std::vector<std::string> out;
    for (engine::Node* cell : cells) {
      engine::Node* entry = cell->childByTag(10);
      std::string e = cell->name();
      // Tags 100 and 101 are looked up on the entry inside the cell, and both are checked: an
      // entry showing the two pictures at once is not reported as selected.
      if (entry->childByTag(100)->isVisible() && !entry->childByTag(101)->isVisible())
        e += " selected";
      if (entry->childByTag(103)->isVisible())
        e += " dot";
      out.push_back(e);
    }
    return out;
  }
  // Gives the first cell with that key, so a later cell with a repeated key can't be reached
  // through it. A missing key gives null, which tapAt() reports as a failure.
  engine::Node* entry(const std::string& key) {
    for (const engine::NodePtr& c : view(103)->container()->children()) {
      if (c->name() == key)
        return c.get();
    }
    return nullptr;
  }
  // Rows come in child order, unsorted. The first test checks that this runs from the top down,
  // which is why the others can take index 0 as the top row.
  std::vector<engine::Node*> rows() {
    std::vector<engine::Node*> out;
    for (const engine::NodePtr& r : shownPage()->children())
      out.push_back(r.get());
    return out;
  }
  // Looks for the type and not a tag, since the button's tag changes with the offer.
  static engine::ControlButton* buyButton(engine::Node* row) {
    for (const engine::NodePtr& c : row->children()) {
      if (auto* b = dynamic_cast<engine::ControlButton*>(c.get()))
        return b;
    }
    return nullptr;
  }
  // The type is tested before the tag, so a buy button that also carries tag 99 is passed over.
  static engine::Label* remaining(engine::Node* row) {
    for (const engine::NodePtr& c : row->children()) {
      auto* l = dynamic_cast<engine::Label*>(c.get());
      if (l && l->tag() == 99)
        return l;
    }
    return nullptr;
  }
  // The texts of a row's own labels: title1, title2, what is left, the list and present prices.
  static std::vector<std::string> texts(engine::Node* row) {
    std::vector<std::string> out;
    for (const engine::NodePtr& c : row->children()) {
      if (auto* l = dynamic_cast<engine::Label*>(c.get()))
        out.push_back(l->text());
    }
    return out;
  }
  // The middle of the node is turned into world coordinates and sent through the director, so the
  // tap takes the same route as a real touch instead of calling a handler.
  void tapAt(engine::Node* n) {
    ASSERT_TRUE(n);
    engine::Size s = n->contentSize();
    director.tap(n->convertToWorldSpace({s.width / 2, s.height / 2}));
  }
  // Collects each rich label under the holder, so a line left behind by an earlier page would show
  // up as a second element.
  std::vector<std::string> dateLines() {
    std::vector<std::string> out;
    for (const engine::NodePtr& c : root()->childByTag(7)->children()) {
      if (auto* r = dynamic_cast<engine::RichLabel*>(c.get()))
        out.push_back(r->plainText());
    }
    return out;
  }
  // How often the bought counts have been read.
  std::size_t countReads() {
    std::size_t n = 0;
    // A match at position 0 makes this a prefix test, and each hit adds one. Tests compare two
    // readings: an equal number means that no offer's count was read in between.
    for (const std::string& line : session.trace().lines())
      n += line.rfind("getDiscountShopInfoStr(", 0) == 0;
    return n;
  }
};

// The keys 5, 2 and 9 are not in numeric order, so a window that sorted its entries by key would
// fail here.
TEST_F(DiscountShop, PagesStandInTheHostsOrderAndTheFirstIsShownWithoutItsDot) {
  open(kTitle, threePages());
  EXPECT_EQ(entries(), (std::vector<std::string>{"5 selected", "2 dot", "9 dot"}));
  EXPECT_EQ(dateLines(), std::vector<std::string>{"活动时间：2015.07.01-2015.07.10"});
  // Offers 30, 10 and 20 stand as 10, 20, 30 from the top.
  std::vector<double> order;
  std::vector<double> tops;
  for (engine::Node* r : rows()) {
    // The button's tag is its offer's arguments, so the tags tell which offer stands in which row.
    order.push_back(buyButton(r)->tag());
    tops.push_back(r->position().y);
  }
  EXPECT_EQ(order, (std::vector<double>{10, 20, 30}));
  // The model's own list of the page is in that order too.
  std::vector<double> stored;
  // Script arrays count from 1, so index 1 is the first page, the one with key 5.
  runtime::TablePtr shop = model("discountShopConfig").table();
  for (const Value& r :
       shop->get("m_Main").table()->get(1).table()->get("str_data").table()->array())
    stored.push_back(r.table()->get("arguments").number());
  EXPECT_EQ(stored, (std::vector<double>{10, 20, 30}));
  // Three rows of 110 make a page 330 high: the first stands at 330 - 110 = 220, the next at 110
  // and the last at 0.
  EXPECT_EQ(tops, (std::vector<double>{220, 110, 0}));
  EXPECT_EQ(shownPage()->contentSize().height, 330);
  // The page area shows its top.
  EXPECT_EQ(view(104)->contentOffset().y, view(104)->viewSize().height - 330);
  // The "0.0" of title2 comes out as an empty label and not as text. Nothing has been bought, so 3
  // of 3 are left.
  EXPECT_EQ(texts(rows()[0]),
            (std::vector<std::string>{"礼包", "", "3/3", "原价:300", "现价:150"}));
}

TEST_F(DiscountShop, ADotGoesAtTheFirstViewAndDoesNotComeBack) {
  open(kTitle, threePages());
  tapAt(entry("2"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"5", "2 selected", "9 dot"}));
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(buyButton(rows()[0])->tag(), 1);
  // Each page shown has its own container, so comparing the pointers tells whether the page
  // changed.
  engine::Node* pageTwo = shownPage();
  tapAt(entry("5"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"5 selected", "2", "9 dot"}));
  EXPECT_NE(shownPage(), pageTwo);
  EXPECT_EQ(rows().size(), 3u);
  // Each change of page replaces the date line.
  EXPECT_EQ(dateLines().size(), 1u);
}

// What is left is the offer's times less the bought count: 3 - 1 shows 2/3 in green. At zero or
// below the text turns red and the button is disabled.
TEST_F(DiscountShop, WhatIsLeftToBuyFollowsTheBoughtCount) {
  struct Case {
    int times;
    double bought;
    const char* shown;
    engine::Color3 color;
    bool enabled;
  };
  const engine::Color3 green{0, 255, 0}, red{255, 0, 0};
  const Case cases[] = {
      {3, 1, "2/3", green, true},
      {3, 3, "0/3", red, false},
      // More bought than the limit: a negative remainder, still sold out.
      {3, 4, "-1/3", red, false},
      {1, 0, "1/1", green, true},
  };
  for (const Case& c : cases) {
    // The bought count is kept by offer id, here the 7 passed to row(), and is set before open()
    // because the rows read it when they are drawn.
    session.ui().readouts.discountBoughtOf[7] = c.bought;
    open(kTitle, pages({shopPage(1, "p", {row(7, 1, ",times=" + std::to_string(c.times))})}));
    engine::Node* r = rows().at(0);
    EXPECT_EQ(remaining(r)->text(), c.shown) << c.shown;
    EXPECT_EQ(remaining(r)->color(), c.color) << c.shown;
    EXPECT_EQ(buyButton(r)->isEnabled(), c.enabled) << c.shown;
    // Without this the next open() would answer the window still standing, with the previous
    // case's offer in it.
    close();
  }
}

TEST_F(DiscountShop, TheDiamondBalanceDecidesABuyWhateverTheCurrency) {
  struct Case {
    double diamonds;
    int priceType;
    std::vector<std::string> sent;
  };
  // A purchase sends the id and the arguments first and shows the reward popup straight after,
  // without waiting for an answer. A refusal sends the tip alone.
  const std::vector<std::string> bought{"sendDiscountBuyCount(7, 4)",
                                        "showRwardTips(\"0:20000004:1;0:1:10000;\")"};
  const std::vector<std::string> refused{"ShowTip(\"购买所需货币不足\")"};
  const Case cases[] = {
      {150, 1, bought},  // a balance equal to the present price buys
      {149, 1, refused},
      {149, 2, refused},  // priced in gold: the diamonds are still what is compared
      {1000, 3, bought},
  };
  for (const Case& c : cases) {
    session.ui().readouts.diamonds = c.diamonds;
    open(kTitle,
         pages({shopPage(1, "p", {row(7, 4, ",price_type=" + std::to_string(c.priceType))})}));
    tapAt(buyButton(rows().at(0)));
    EXPECT_EQ(requests(), c.sent) << c.diamonds << " " << c.priceType;
    close();
  }
}

// Each known type puts its picture in the row twice, and an unknown one such as 4 adds none.
TEST_F(DiscountShop, TheCurrencyPictureFollowsThePriceType) {
  struct Case {
    int priceType;
    std::vector<std::string> pictures;
  };
  const Case cases[] = {
      {1, {"activitynew/uiIconDiamon.png", "activitynew/uiIconDiamon.png"}},
      {2, {"activitynew/uiIconGold.png", "activitynew/uiIconGold.png"}},
      {3, {"activitynew/UI_common_icon_honor.png", "activitynew/UI_common_icon_honor.png"}},
      {4, {}},
  };
  for (const Case& c : cases) {
    open(kTitle,
         pages({shopPage(1, "p", {row(7, 4, ",price_type=" + std::to_string(c.priceType))})}));
    std::vector<std::string> shown;
    for (const engine::NodePtr& n : rows().at(0)->children()) {
      auto* s = dynamic_cast<engine::Sprite*>(n.get());
      // The scale of 0.7 is what tells currency pictures from the row's other sprites. If the
      // window's scale changed, the first three cases would fail on empty lists while the case for
      // type 4 would still pass.
      if (s && s->scaleX() == 0.7)
        shown.push_back(s->picture().name);
    }
    EXPECT_EQ(shown, c.pictures) << c.priceType;
    close();
  }
}

TEST_F(DiscountShop, TheListPriceIsStruckThroughAcrossItsWidth) {
  open(kTitle, pages({shopPage(1, "p", {row(7, 4)})}));
  engine::Node* r = rows().at(0);
  engine::Label* listPrice = nullptr;
  engine::Scale9Sprite* line = nullptr;
  for (const engine::NodePtr& n : r->children()) {
    auto* l = dynamic_cast<engine::Label*>(n.get());
    // The label is found by its full text, so this depends on the original_price of 300 that row()
    // writes.
    if (l && l->text() == "原价:300")
      listPrice = l;
    auto* s = dynamic_cast<engine::Scale9Sprite*>(n.get());
    if (s && s->picture().name == "activitynew/UI_common_line.png")
      line = s;
  }
  ASSERT_TRUE(listPrice && line);
  // With a label 60 wide, the line is 70 wide and stands 30 to the right of the label's position.
  EXPECT_EQ(line->preferredSize().width, listPrice->contentSize().width + 10);
  EXPECT_EQ(line->preferredSize().height, 5);
  EXPECT_EQ(line->position().y, listPrice->position().y);
  EXPECT_EQ(line->position().x, listPrice->position().x + listPrice->contentSize().width / 2);
}

TEST_F(DiscountShop, TheCountStandsEightPixelsAfterTitle2) {
  open(kTitle, pages({shopPage(
                   1, "p", {row(7, 1), row(8, 2, ",title2=\"超值\""), row(9, 3, ",title2=0.0")})}));
  // "0.0", written as a text or bare, is no title: the count stands at 320 + 8.
  EXPECT_EQ(remaining(rows().at(0))->position().x, 328);
  EXPECT_EQ(remaining(rows().at(2))->position().x, 328);
  EXPECT_EQ(texts(rows().at(1)).at(1), "超值");
  // Only a lower bound is checked, since the exact place depends on how wide the text of title2 is
  // drawn.
  EXPECT_GT(remaining(rows().at(1))->position().x, 328);
}

TEST_F(DiscountShop, ATouchThatStartsOnABuyButtonBuysAtOnceEvenWhenItDrags) {
  // Enough for the price of 150 at each of the two presses below, so neither is refused.
  session.ui().readouts.diamonds = 500;
  open(kTitle, threePages());
  engine::ControlButton* button = buyButton(rows().at(0));
  // The top row is offer 502, written second but with the lowest arguments, 10.
  engine::Vec2 p = button->convertToWorldSpace({69, 29});
  director.touchBegan(1, p);
  // Checked before the touch moves or ends, which proves that the touch-down alone does the
  // buying.
  EXPECT_EQ(requests(), (std::vector<std::string>{"sendDiscountBuyCount(502, 10)",
                                                  "showRwardTips(\"0:20000004:1;0:1:10000;\")"}));
  director.touchMoved(1, {p.x, p.y + 80});
  director.touchEnded(1, {p.x, p.y + 80});
  // Still one send and one popup: neither the drag of 80 nor the release adds or takes back
  // anything.
  EXPECT_EQ(requests().size(), 2u);
  // Every touch-down sends again; the button waits for the answer as it is.
  director.tap(p);
  EXPECT_EQ(requests().size(), 4u);
}

// A press finds its offer by arguments and takes the first match. Offers 71 and 72 both carry 5,
// so either button sends 71, while 73 with its own 6 is sent correctly. Arguments must differ
// within a page for each offer to be reachable.
TEST_F(DiscountShop, RowsOfEqualArgumentsBothBuyTheFirstOfThem) {
  session.ui().readouts.diamonds = 500;
  open(kTitle, pages({shopPage(1, "p", {row(71, 5), row(72, 5), row(73, 6)})}));
  for (engine::Node* r : rows())
    tapAt(buyButton(r));
  std::vector<std::string> sends;
  for (const std::string& r : requests()) {
    // Leaves out the popups, which don't name the offer.
    if (r.rfind("sendDiscountBuyCount", 0) == 0)
      sends.push_back(r);
  }
  EXPECT_EQ(sends,
            (std::vector<std::string>{"sendDiscountBuyCount(71, 5)", "sendDiscountBuyCount(71, 5)",
                                      "sendDiscountBuyCount(73, 6)"}));
}

TEST_F(DiscountShop, ADragAcrossTheListOrATapOnTheSelectedEntryChangesNoPage) {
  open(kTitle, threePages());
  engine::Node* shown = shownPage();
  // Taken after the opening has drawn its rows, so only reads caused by the touches below would
  // change it.
  const std::size_t lines = countReads();
  engine::Node* five = entry("5");
  engine::Node* two = entry("2");
  engine::Vec2 from = five->convertToWorldSpace({67, 32});
  engine::Vec2 to = two->convertToWorldSpace({67, 32});
  director.touchBegan(1, from);
  director.touchMoved(1, to);
  director.touchEnded(1, to);
  // A touch that strays 15 px or less is still a tap.
  tapAt(five);
  // Page 5 is already selected, so even a touch that counts as a tap must read no count and build
  // no new page.
  director.touchBegan(2, from);
  director.touchMoved(2, {from.x + 15, from.y - 15});
  director.touchEnded(2, {from.x + 15, from.y - 15});
  EXPECT_EQ(entries(), (std::vector<std::string>{"5 selected", "2 dot", "9 dot"}));
  EXPECT_EQ(shownPage(), shown);
  EXPECT_EQ(countReads(), lines);
  // Once it strayed further, coming back does not make it a tap.
  director.touchBegan(3, to);
  // This touch starts on page 2, which is not selected, so a tap would change the page. Moving 16
  // is one past the limit, and the next move returns to the exact start.
  director.touchMoved(3, {to.x, to.y + 16});
  director.touchMoved(3, to);
  director.touchEnded(3, to);
  EXPECT_EQ(shownPage(), shown);
}

TEST_F(DiscountShop, ARefreshRedrawsTheShownPageUntilTheModelForgetsTheWindow) {
  open(kTitle, threePages());
  // Offer 502 stands in the top row, and 3 bought of 3 leaves none. The row below it is 503, whose
  // count must stay untouched by the refresh.
  session.ui().readouts.discountBoughtOf[502] = 3;
  call("updateDiscountActivityView", {});
  EXPECT_EQ(remaining(rows().at(0))->text(), "0/3");
  EXPECT_FALSE(buyButton(rows().at(0))->isEnabled());
  EXPECT_EQ(remaining(rows().at(1))->text(), "3/3");
  // Another window's close empties the model: the answer no longer reaches this one.
  close();
  // Set back to 0 so that a redraw would show 3/3. The unchanged 0/3 and the equal number of reads
  // together prove that the refresh did nothing.
  session.ui().readouts.discountBoughtOf[502] = 0;
  const std::size_t lines = countReads();
  call("updateDiscountActivityView", {});
  EXPECT_EQ(countReads(), lines);
  EXPECT_EQ(remaining(rows().at(0))->text(), "0/3");
}

TEST_F(DiscountShop, WithoutATitleOnlyTheCloseButtonWorks) {
  open("", threePages());
  EXPECT_TRUE(view(103)->container()->children().empty());
  EXPECT_TRUE(shownPage()->children().empty());
  EXPECT_TRUE(dateLines().empty());
  // A refresh must also send nothing here: the list of requests checked below holds the close
  // alone.
  call("updateDiscountActivityView", {});
  press(buttonOf(root(), 100));
  EXPECT_EQ(requests(), std::vector<std::string>{"closeDiscountShopView()"});
  EXPECT_TRUE(model("discountShopView").isNil());
}

TEST_F(DiscountShop, NoPagesGiveNoEntriesNoPageAndNoDateLine) {
  open(kTitle, "{}");
  EXPECT_TRUE(view(103)->container()->children().empty());
  EXPECT_TRUE(shownPage()->children().empty());
  EXPECT_TRUE(dateLines().empty());
  // With no page there is nothing to redraw, and the refresh must pass without a request.
  call("updateDiscountActivityView", {});
  EXPECT_TRUE(requests().empty());
}

TEST_F(DiscountShop, TheTitleTakesItsPictureAndHangsEachDecorationByItsCorner) {
  open(kTitle, threePages());
  auto* picture = dynamic_cast<engine::Sprite*>(root()->childByTag(1));
  ASSERT_TRUE(picture);
  // The title literal holds bare file names, and the window puts the activitynew folder before
  // them.
  EXPECT_EQ(picture->picture().name, "activitynew/UI_discount_title_1.png");
  EXPECT_EQ(textOf(root(), 2), "限时折扣");
  // The anchor is the picture's own corner, with x from left to right and y from bottom to top:
  // {0, 1} is the upper left and {1, 0} the lower right. Each decoration is the single child of
  // the node with its tag.
  struct Corner {
    int tag;
    const char* file;
    engine::Vec2 anchor;
  };
  const Corner corners[] = {{4, "activitynew/UI_adorn_left.png", {0, 1}},
                            {5, "activitynew/UI_adorn_right.png", {1, 1}},
                            {6, "activitynew/UI_adorn_corner.png", {1, 0}}};
  for (const Corner& c : corners) {
    engine::Node* node = root()->childByTag(c.tag);
    ASSERT_EQ(node->children().size(), 1u) << c.tag;
    auto* s = dynamic_cast<engine::Sprite*>(node->children()[0].get());
    ASSERT_TRUE(s) << c.tag;
    EXPECT_EQ(s->picture().name, c.file);
    EXPECT_EQ(s->anchorPoint().x, c.anchor.x) << c.tag;
    EXPECT_EQ(s->anchorPoint().y, c.anchor.y) << c.tag;
  }
  // "0.0": no lower-left decoration.
  EXPECT_TRUE(root()->childByTag(3)->children().empty());
}

TEST_F(DiscountShop, TheTitlePictureOfTheLayoutStaysWithoutAMiddleDecoration) {
  // With "0.0" for every path, the sprite with tag 1 keeps the picture it got from the layout, and
  // the four corner nodes stay empty.
  open(
      "{id=3,strTitle={title=\"t\",middle_adorn_path=\"0.0\",left_adorn_path=\"0.0\","
      "right_adorn_path=\"0.0\",lower_left_adorn_path=\"0.0\",lower_right_adorn_path=\"0.0\"}}",
      threePages());
  auto* picture = dynamic_cast<engine::Sprite*>(root()->childByTag(1));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->picture().name, "activitynew/UI_discount_title.png");
  for (int tag : {3, 4, 5, 6})
    EXPECT_TRUE(root()->childByTag(tag)->children().empty()) << tag;
}

// The buy buttons carry their rows' arguments as tags, which may equal the tag of the count
// label beside them: the counts and the presses go to the widgets each row holds.
TEST_F(DiscountShop, ARowWhoseArgumentsEqualTheCountLabelsTagKeepsItsCountAndItsPress) {
  session.ui().readouts.diamonds = 500;
  // Offer 8 is sold out, so its row has to write the label and disable the button although both
  // carry tag 99. Offer 9 remains open for the press.
  session.ui().readouts.discountBoughtOf[8] = 3;
  open(kTitle, pages({shopPage(1, "p", {row(8, 99), row(9, 100)})}));
  engine::Node* r = rows().at(0);
  EXPECT_EQ(buyButton(r)->tag(), 99);
  EXPECT_EQ(remaining(r)->text(), "0/3");
  EXPECT_FALSE(buyButton(r)->isEnabled());
  EXPECT_EQ(remaining(rows().at(1))->text(), "3/3");
  tapAt(buyButton(rows().at(1)));
  EXPECT_EQ(requests().at(0), "sendDiscountBuyCount(9, 100)");
}

TEST_F(DiscountShop, ARecordThatCannotBeShownIsOneLogLineAndLeftOut) {
  session.ui().readouts.diamonds = 500;
  // The first page lacks a sort_id and is dropped whole, while the second loses only its two
  // unusable rows.
  open(kTitle, pages({"{str_main={id=1,title=\"no key\"},str_data={}}",
                      shopPage(4, "p",
                               {row(1, 1), "{arguments=2,times=1}", "7",
                                row(3, 3, ",award=\"0:20000004:1; x:1:5;0:1:<div>;1:3:1;\"")})}));
  EXPECT_EQ(entries(), std::vector<std::string>{"4 selected"});
  ASSERT_EQ(rows().size(), 2u);
  // Row numbers in the log follow the sorted order, not the written one. The bare 7 is written
  // third but has no arguments and ends up behind offer 3, so it is reported as row 4.
  for (const char* line :
       {"DiscountActivity: shop page 1 has no number str_main.sort_id",
        "DiscountShopView: page 4, row 2 has no number id",
        "DiscountShopView: page 4, row 4 is no record", "reward list: skipped the entry \" x:1:5\"",
        "reward list: skipped the entry \"0:1:<div>\""})
    EXPECT_TRUE(state.log().contains(line)) << line;
  // The popup hears only the entries that read as numbers.
  tapAt(buyButton(rows().at(1)));
  // Index 1 is offer 3, the second of the two rows kept. Request 0 is the send and request 1 the
  // popup.
  EXPECT_EQ(requests().at(1), "showRwardTips(\"0:20000004:1;1:3:1;\")");
}

// The popup hears a sound award as the host wrote it, and one with faults as its readable
// entries, every whole number of them in full.
TEST_F(DiscountShop, ThePopupGetsASoundAwardByteForByteAndNumbersInFull) {
  // The first two awards are sound and go through unchanged, even 1.50, 005 and -0. The others
  // have a fault and are written anew: a bad entry is dropped, a missing last semicolon added, a
  // leading space removed. 9007199254740992 is 2 to the 53rd, up to which a double holds every
  // whole number, and must come out without an exponent or a lost digit.
  const struct {
    const char* award;
    const char* popup;
  } cases[] = {
      {"0:123456789012345:100000000000001;1:3:1;", "0:123456789012345:100000000000001;1:3:1;"},
      {"0:1.50:005;0:-0:1;", "0:1.50:005;0:-0:1;"},
      {"0:123456789012345:9007199254740992; x;", "0:123456789012345:9007199254740992;"},
      {"0:2:1;0:3:1", "0:2:1;0:3:1;"},
      {" 0:4:1;", "0:4:1;"},
  };
  std::vector<std::string> offers;
  for (const auto& c : cases) {
    // Serves as id and arguments alike, and rises from 1, so sorting leaves the offers in the
    // order of the cases and row i belongs to case i.
    const int n = static_cast<int>(offers.size()) + 1;
    offers.push_back(row(n, n, std::string(",award=\"") + c.award + "\""));
  }
  session.ui().readouts.diamonds = 500;
  open(kTitle, pages({shopPage(1, "p", offers)}));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Cleared for each case so that index 1 is this press's popup and not an earlier one.
    session.ui().clearRequests();
    tapAt(buyButton(rows().at(i)));
    EXPECT_EQ(requests().at(1), std::string("showRwardTips(\"") + cases[i].popup + "\")")
        << cases[i].award;
  }
}

TEST_F(DiscountShop, APageWithoutUsableDatesKeepsTheDateLineThatStands) {
  // The second page's startTime is a text and its endTime is absent. The page is still drawn with
  // its offer, and only the date line is left as page 1 wrote it.
  open(kTitle,
       pages({shopPage(1, "a", {row(1, 1)}), shopPage(2, "b", {row(2, 1)}, "startTime=\"x\"")}));
  tapAt(entry("2"));
  EXPECT_EQ(dateLines(), std::vector<std::string>{"活动时间：2015.07.01-2015.07.10"});
  EXPECT_TRUE(state.log().contains("DiscountActivity: shop page 2 has no usable startTime"));
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(DiscountShop, ASecondOpenAnswersTheSameWindowAndLaterPagesReadTheNewData) {
  open(kTitle, threePages());
  // Page 2 grows from one offer to two and page 9 disappears, so the number of rows tells the old
  // data from the new. The second open redraws neither the entries nor the page on show.
  session.ui().readouts.discountShopMain =
      pages({shopPage(5, "每日", {row(501, 30)}), shopPage(2, "周末", {row(201, 1), row(202, 2)})});
  Value again = call("openDiscountActivityView", {Value(3)});
  EXPECT_EQ(nodeOf(again), nodeOf(window));
  EXPECT_EQ(entries(), (std::vector<std::string>{"5 selected", "2 dot", "9 dot"}));
  EXPECT_EQ(rows().size(), 3u);
  tapAt(entry("2"));
  EXPECT_EQ(rows().size(), 2u);
  // Page 9 is gone from the new data: its entry shows an empty page and leaves the dates.
  tapAt(entry("9"));
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(entries(), (std::vector<std::string>{"5", "2", "9 selected"}));
  EXPECT_EQ(dateLines().size(), 1u);
}

TEST_F(DiscountShop, ARepeatedKeyLeavesTheEarlierEntryDeafToTaps) {
  open(kTitle, pages({shopPage(1, "a", {row(1, 1)}), shopPage(2, "b", {row(2, 1)}),
                      shopPage(1, "c", {row(3, 1)})}));
  // Cells are taken by position because two of them share the key 1, and entry() would find only
  // the first.
  std::vector<engine::Node*> cells;
  for (const engine::NodePtr& c : view(103)->container()->children())
    cells.push_back(c.get());
  ASSERT_EQ(cells.size(), 3u);
  tapAt(cells[1]);
  EXPECT_EQ(buyButton(rows().at(0))->tag(), 1);
  EXPECT_EQ(remaining(rows().at(0))->text(), "3/3");
  const engine::Node* pageTwo = shownPage();
  // Page 2 is on show, so a working tap on either entry with key 1 would change the page. The
  // first entry leaves it as it is, and the last one changes it.
  tapAt(cells[0]);
  EXPECT_EQ(shownPage(), pageTwo);
  tapAt(cells[2]);
  EXPECT_NE(shownPage(), pageTwo);
}

}  // namespace
}  // namespace arpg::script::testing
