/*
 * Checks the exchange of weapon blueprints, from the list page through the overlay to the message
 * sent. The page draws a row for each recipe id in the colon-separated list of record 6, and a
 * row's button puts the overlay on the hub. The overlay builds a candidate grid from the bag
 * read-out; taps and the one-key button move units into a chosen grid, and the exchange button
 * turns that choice into one sentAlchemyMsg. An updateActivity answer closes the overlay and
 * rebuilds the rows. The bag has to be set before the overlay opens, because the grids are filled
 * at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scroll_view.hpp"
#include "engine/table_view.hpp"
#include "script/module/page_fixture.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

// Recipe 1 takes 20 blueprints and gives one common long-sword blueprint; recipe 15 takes 15 and
// gives two of it. The other common weapon blueprints share its quality and item type.
constexpr int kTarget = 51101000;
constexpr int kA = 51111000;
constexpr int kB = 51121000;
constexpr int kC = 51131000;
constexpr int kWrongType = 10000001;     // a common stone
constexpr int kWrongQuality = 52111000;  // a fine blueprint
// Tags under the overlay's working root: first its two panels, then its three buttons.
constexpr int kCandidates = 1;
constexpr int kChosen = 2;
constexpr int kOneKey = 104;
constexpr int kExchange = 105;
constexpr int kClose = 106;
// The answer to an exchange pressed with fewer units chosen than the recipe's Pay; no exchange
// message goes with it.
const std::string kTooFew = "ShowTip(\"置换数量不足\")";

// One owned stack as a record literal. The exchange message names a stack by its pos, not by its
// item id, so tests give stacks different positions where the message matters. Type 5 is what the
// blueprint stacks here carry.
std::string stack(int id, int count, int pos, int type = 5) {
  return "{itemid=" + std::to_string(id) + ",count=" + std::to_string(count) +
         ",pos=" + std::to_string(pos) + ",type=" + std::to_string(type) + "}";
}

// The ";" goes between records only, so an empty list gives an empty string and the last record
// has no separator behind it.
std::string joined(const std::vector<std::string>& records) {
  std::string out;
  for (const std::string& r : records)
    out += (out.empty() ? "" : ";") + r;
  return out;
}

struct Metallurgy : PageFixture {
  // The list is put in as it stands, so a test can pass a malformed one such as "15::1:".
  static std::string record(const std::string& list) { return "{id=6,list=\"" + list + "\"}"; }
  void bag(const std::vector<std::string>& stacks) {
    session.ui().readouts.itemData = joined(stacks);
  }
  void openPage(const std::string& record) {
    // The records for 1 and 6 match the "1:6" handed to open(); the page under test is 6.
    open("1:6", "{id=1,team=12,count=3,flag=0};" + record, 6);
  }
  engine::Node* hubNode() { return nodeOf(hub); }
  // The same name serves twice: as the slot of the page, which table() uses, and as the node name
  // of the overlay under the hub. Null means that no overlay stands, or that the hub has no node.
  engine::Node* overlay() { return hubNode() ? hubNode()->childByName("metallurgyView") : nullptr; }
  engine::Node* overlayRoot() { return rootOf(overlay()); }
  engine::TableView* table() {
    engine::Node* root = pageRoot("metallurgyView");
    return root ? dynamic_cast<engine::TableView*>(root->childByTag(10)) : nullptr;
  }
  // The row window in row i (from 0), and its working root.
  engine::Node* rowWindow(std::size_t i) {
    engine::TableViewCell* cell = table() ? table()->cellAt(i) : nullptr;
    return cell && !cell->children().empty() ? cell->children().front().get() : nullptr;
  }
  engine::Node* rowRoot(std::size_t i) { return rootOf(rowWindow(i)); }
  // Found by name, because the button's tag is the recipe id and so differs from row to row.
  engine::ControlButton* exchangeButton(std::size_t i) {
    engine::Node* root = rowRoot(i);
    return root ? dynamic_cast<engine::ControlButton*>(root->childByName("exchange")) : nullptr;
  }
  // Opens the page on record 6 of `list` and the overlay of row i over it.
  void openOverlay(const std::string& list, std::size_t row = 0) {
    // Set the bag before calling this. The requests are cleared at the end so that a test sees
    // only what the overlay itself sends. ASSERT_TRUE leaves only this helper when it fails, not
    // the test that called it.
    openPage(record(list));
    press(exchangeButton(row));
    ASSERT_TRUE(overlay());
    session.ui().clearRequests();
  }
  engine::ScrollView* grid(int panel) {
    engine::Node* root = overlayRoot();
    engine::Node* p = root ? root->childByTag(panel) : nullptr;
    return p ? dynamic_cast<engine::ScrollView*>(p->childByTag(11)) : nullptr;
  }
  // The cells of both grids are tagged with the item id, so the panel has to say which grid is
  // meant.
  engine::Node* cellOf(int panel, int item) {
    engine::ScrollView* g = grid(panel);
    return g ? g->container()->childByTag(item) : nullptr;
  }
  // The count an icon shows: its "xN" label, or 1 without one.
  static std::string iconCount(engine::Node& icon) {
    for (const engine::NodePtr& child : icon.children()) {
      auto* label = dynamic_cast<engine::Label*>(child.get());
      // With a start position of 0, rfind can match only at the front, which makes this a prefix
      // test: "x20" passes, and a text with an x further in does not.
      if (label && label->text().rfind("x", 0) == 0)
        return label->text();
    }
    return "x1";
  }
  // A grid as the player reads it: "<item>x<count>" per cell in grid order.
  std::string shown(int panel) {
    engine::ScrollView* g = grid(panel);
    if (!g)
      return "<no grid>";
    // Three units of kA read as "51111000x3", and a space parts the cells. A grid without cells
    // gives an empty string, which stays distinct from "<no grid>".
    std::string out;
    for (const engine::NodePtr& cell : g->container()->children()) {
      if (cell->children().empty())
        return "<empty cell>";
      out += (out.empty() ? "" : " ") + std::to_string(cell->tag()) +
             iconCount(*cell->children().front());
    }
    return out;
  }
  std::string chosenLabel() {
    engine::Node* root = overlayRoot();
    return textOf(root ? root->childByTag(kChosen) : nullptr, 10);
  }
  static engine::Vec2 centreOf(engine::Node* n) {
    engine::Size s = n->contentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // The tap goes through the director at a world position, so the cell is reached only if touch
  // handling leads there. A cell scrolled out of view can therefore be found here and still not
  // react.
  void tapCell(int panel, int item) {
    engine::Node* cell = cellOf(panel, item);
    ASSERT_TRUE(cell) << panel << " " << item;
    director.tap(centreOf(cell));
  }
  void pressOverlay(int tag) { press(buttonOf(overlayRoot(), tag)); }
  // The flying icons of an item: children of the overlay's working root tagged with its id.
  std::size_t flights(int item) {
    // Only direct children are looked at, so the grid cells, which carry the same tag deeper in
    // the tree, are not counted as flights.
    std::size_t n = 0;
    for (const engine::NodePtr& child : overlayRoot()->children())
      n += child->tag() == item ? 1 : 0;
    return n;
  }
};

TEST_F(Metallurgy, ThePageShowsTheRuleAndOneRowPerListedRecipeInListOrder) {
  session.ui().readouts.itemCountOf[kTarget] = 4;
  // Blank parts of the list give no row: "15::1:" yields recipe 15 and then recipe 1, which also
  // shows that the rows are not sorted by id.
  openPage(record("15::1:"));
  engine::Node* root = pageRoot("metallurgyView");
  ASSERT_TRUE(root);
  EXPECT_EQ(textOf(root, 102), "将复数同品质的武器图纸置换成一张指定的同品质图纸。");
  EXPECT_FALSE(root->childByTag(100)->isVisible());
  ASSERT_TRUE(table());
  ASSERT_EQ(table()->cellCount(), 2u);
  // Recipe 15 gives two, so its icon shows the count; recipe 1 gives one and shows none.
  const char* counts[] = {"x2", "x1"};
  const int recipes[] = {15, 1};
  for (std::size_t i = 0; i < 2; ++i) {
    engine::Node* row = rowRoot(i);
    ASSERT_TRUE(row) << i;
    EXPECT_EQ(textOf(row, 1), "普通长剑图纸") << i;
    EXPECT_EQ(textOf(row, 3), "当前拥有：4") << i;
    engine::Node* holder = row->childByTag(2);
    ASSERT_EQ(holder->children().size(), 1u) << i;
    EXPECT_EQ(iconCount(*holder->children().front()), counts[i]) << i;
    ASSERT_TRUE(exchangeButton(i)) << i;
    EXPECT_EQ(exchangeButton(i)->tag(), recipes[i]) << i;
  }
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(Metallurgy, AListThatIsEmptyAbsentOrNoNumberGivesNoRowForIt) {
  struct Case {
    const char* record;
    std::size_t rows;
    const char* line;
  };
  // A part that is no number is dropped before the rows are counted, so "15:x1" gives one row. 999
  // is a number without a recipe behind it: it still takes its place in the count, which makes two
  // rows, and the missing recipe is logged.
  const Case cases[] = {
      {"{id=6,list=\"\"}", 0, nullptr},
      {"{id=6}", 0, nullptr},
      {"{id=6,list=\"15:x1\"}", 1,
       "goldMetallurgy: the recipe id \"x1\" of record 6 is no number; it is left out"},
      {"{id=6,list=\"15:999\"}", 2, "goldMetallurgyListView: no festival_alchemy row 999"},
  };
  for (const Case& c : cases) {
    // The cases share one log, so it is emptied first; otherwise a line from an earlier case could
    // satisfy a later check.
    state.log().clear();
    openPage(c.record);
    ASSERT_TRUE(table()) << c.record;
    EXPECT_EQ(table()->cellCount(), c.rows) << c.record;
    EXPECT_EQ(textOf(pageRoot("metallurgyView"), 102),
              "将复数同品质的武器图纸置换成一张指定的同品质图纸。");
    if (c.line) {
      EXPECT_TRUE(state.log().contains(c.line)) << c.record;
    }
    close();
  }
}

TEST_F(Metallurgy, TheRowButtonOpensTheOverlayOnTopOfTheHubAndWithoutAHubNothing) {
  openPage(record("15"));
  press(exchangeButton(0));
  ASSERT_TRUE(overlay());
  EXPECT_EQ(hubNode()->children().back().get(), overlay());
  EXPECT_EQ(requests(), std::vector<std::string>{});

  close();
  openPage(record("15"));
  engine::Node* window = rowWindow(0);
  ASSERT_TRUE(window);
  // The script values of the row and its button are taken while the page is up, so that OnButton
  // can be called with them again after close().
  Value row = platform::nodeValue(state, window->shared_from_this());
  Value button = platform::nodeValue(state, exchangeButton(0)->shared_from_this());
  Value onButton = state.global("goldMetallurgyListView").table()->get("OnButton");
  // This call proves that invoking OnButton directly does open an overlay while the model has a
  // hub. Without it, the check after close() could pass for the wrong reason.
  state.invoke(onButton, {row, button});
  ASSERT_TRUE(overlay());
  hubNode()->removeChildByName("metallurgyView");
  engine::Node* oldHub = hubNode();
  close();
  state.invoke(onButton, {row, button});
  EXPECT_EQ(oldHub->childByName("metallurgyView"), nullptr);
}

TEST_F(Metallurgy, TheCandidatesAreOwnedBlueprintsOfTheTargetsQualityAndTypeOtherThanItself) {
  bag({stack(kTarget, 4, 1), stack(kWrongType, 50, 9, 7), stack(kA, 3, 7),
       stack(kWrongQuality, 8, 12), stack(kB, 30, 3)});
  // The target itself, the stone and the fine blueprint drop out. The candidates keep the order of
  // the bag, not that of the positions: kA at position 7 stands before kB at position 3.
  openOverlay("15");
  EXPECT_EQ(shown(kCandidates), "51111000x3 51121000x30");
  EXPECT_EQ(shown(kChosen), "");
  EXPECT_EQ(chosenLabel(), "已经选择的图纸 0/15");
  engine::Node* target = overlayRoot()->childByTag(3);
  ASSERT_EQ(target->children().size(), 1u);
  // The icon of the target reads as one here even for recipe 15, which gives two; the count of two
  // shows on the page's row and in the reward popup.
  EXPECT_EQ(iconCount(*target->children().front()), "x1");
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(Metallurgy, OneKeyFillsTheChoiceUpToPayInCandidateOrderAndTheExchangeSendsIt) {
  struct Case {
    const char* what;
    const char* list;
    std::vector<std::string> bag;
    const char* candidates;
    const char* chosen;
    const char* label;
    std::vector<std::string> exchange;
  };
  // One-key walks the candidates in order and takes from each the smaller of what it holds and
  // what Pay still lacks. With 3 of kA, 30 of kB and Pay 20 it takes 3 and then 17, so kA leaves
  // the candidates and kB keeps 13. The message is the recipe id, a comma, and then
  // position:count; for each chosen item in the order of choice, here "1,7:3;3:17;".
  const Case cases[] = {
      {"one candidate of 25, Pay 20",
       "1",
       {stack(kA, 25, 4)},
       "51111000x5",
       "51111000x20",
       "已经选择的图纸 20/20",
       {"showRwardTips(\"0:51101000:1\")", "sentAlchemyMsg(\"1,4:20;\")"}},
      {"3 of A then 30 of B, Pay 20",
       "1",
       {stack(kA, 3, 7), stack(kB, 30, 3)},
       "51121000x13",
       "51111000x3 51121000x17",
       "已经选择的图纸 20/20",
       {"showRwardTips(\"0:51101000:1\")", "sentAlchemyMsg(\"1,7:3;3:17;\")"}},
      {"10 from position 3 and 5 from position 7, Pay 15, Num 2",
       "15",
       {stack(kB, 10, 3), stack(kA, 12, 7)},
       "51111000x7",
       "51121000x10 51111000x5",
       "已经选择的图纸 15/15",
       {"showRwardTips(\"0:51101000:2\")", "sentAlchemyMsg(\"15,3:10;7:5;\")"}},
      {"fewer than Pay",
       "1",
       {stack(kA, 3, 7), stack(kB, 5, 3)},
       "",
       "51111000x3 51121000x5",
       "已经选择的图纸 8/20",
       {kTooFew}},
      {"no candidates",
       "1",
       {stack(kWrongType, 50, 9, 7)},
       "",
       "",
       "已经选择的图纸 0/20",
       {kTooFew}},
  };
  for (const Case& c : cases) {
    bag(c.bag);
    openOverlay(c.list);
    // Nothing is chosen yet, so the exchange must be refused even where the bag could cover Pay:
    // the button does not fill the choice by itself.
    pressOverlay(kExchange);
    EXPECT_EQ(requests(), std::vector<std::string>{kTooFew}) << c.what;
    session.ui().clearRequests();
    pressOverlay(kOneKey);
    EXPECT_EQ(shown(kCandidates), c.candidates) << c.what;
    EXPECT_EQ(shown(kChosen), c.chosen) << c.what;
    EXPECT_EQ(chosenLabel(), c.label) << c.what;
    // A second one-key moves nothing more.
    pressOverlay(kOneKey);
    EXPECT_EQ(shown(kChosen), c.chosen) << c.what;
    // This covers both one-key presses: moving units inside the overlay sends no request.
    EXPECT_EQ(requests(), std::vector<std::string>{}) << c.what;
    pressOverlay(kExchange);
    EXPECT_EQ(requests(), c.exchange) << c.what;
    // The overlay waits for the answer, unchanged.
    ASSERT_TRUE(overlay()) << c.what;
    EXPECT_EQ(shown(kChosen), c.chosen) << c.what;
    close();
  }
}

TEST_F(Metallurgy, AFullChoiceRefusesCandidateTapsUntilAUnitIsHandedBack) {
  bag({stack(kA, 25, 4)});
  openOverlay("1");
  pressOverlay(kOneKey);
  // The choice stands at 20/20, so this tap must move no unit and start no flight.
  tapCell(kCandidates, kA);
  EXPECT_EQ(shown(kCandidates), "51111000x5");
  EXPECT_EQ(shown(kChosen), "51111000x20");
  EXPECT_EQ(flights(kA), 0u);
  // Handing one back makes 6 and 19, which leaves room for exactly one unit, and the next tap
  // fills it again.
  tapCell(kChosen, kA);
  EXPECT_EQ(shown(kCandidates), "51111000x6");
  EXPECT_EQ(shown(kChosen), "51111000x19");
  EXPECT_EQ(chosenLabel(), "已经选择的图纸 19/20");
  tapCell(kCandidates, kA);
  EXPECT_EQ(shown(kCandidates), "51111000x5");
  EXPECT_EQ(shown(kChosen), "51111000x20");
  EXPECT_EQ(chosenLabel(), "已经选择的图纸 20/20");
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(Metallurgy, ChoosingAndUnchoosingAMixKeepsEachItemsUnitsAndItsFirstChoiceOrder) {
  bag({stack(kA, 2, 7), stack(kB, 30, 3), stack(kC, 1, 5)});
  openOverlay("15");
  // kB is tapped before kA although kA comes first in the bag, so the chosen grid can be seen to
  // follow the order of choice.
  tapCell(kCandidates, kB);
  tapCell(kCandidates, kA);
  tapCell(kCandidates, kA);
  // A's last unit went over, so A left the candidates.
  EXPECT_EQ(shown(kCandidates), "51121000x29 51131000x1");
  EXPECT_EQ(shown(kChosen), "51121000x1 51111000x2");
  tapCell(kChosen, kA);
  // Back as a new candidate at the end.
  EXPECT_EQ(shown(kCandidates), "51121000x29 51131000x1 51111000x1");
  EXPECT_EQ(shown(kChosen), "51121000x1 51111000x1");
  tapCell(kChosen, kA);
  EXPECT_EQ(shown(kCandidates), "51121000x29 51131000x1 51111000x2");
  EXPECT_EQ(shown(kChosen), "51121000x1");
  // kA had left the choice entirely, so choosing it again puts it at the end, behind kC. The last
  // unit of kC goes over and removes that item from the candidates.
  tapCell(kCandidates, kC);
  tapCell(kCandidates, kA);
  EXPECT_EQ(shown(kChosen), "51121000x1 51131000x1 51111000x1");
  EXPECT_EQ(chosenLabel(), "已经选择的图纸 3/15");
  // Three units are chosen, so Pay 15 lacks twelve. kB comes first among the candidates with 29
  // and supplies them all: 17 stay, 13 are chosen, and the spare unit of kA is not touched.
  pressOverlay(kOneKey);
  EXPECT_EQ(shown(kCandidates), "51121000x17 51111000x1");
  EXPECT_EQ(shown(kChosen), "51121000x13 51131000x1 51111000x1");
  pressOverlay(kExchange);
  EXPECT_EQ(requests(), (std::vector<std::string>{"showRwardTips(\"0:51101000:2\")",
                                                  "sentAlchemyMsg(\"15,3:13;5:1;7:1;\")"}));
}

TEST_F(Metallurgy, ADragThatEndsOverACellMovesOneUnitLikeATap) {
  bag({stack(kA, 3, 7), stack(kB, 30, 3)});
  openOverlay("15");
  // The touch ends at the centre of kB, and the unit has to come from that cell wherever the touch
  // began.
  engine::Vec2 end = centreOf(cellOf(kCandidates, kB));
  director.touchBegan(1, {end.x - 60, end.y - 50});
  director.touchMoved(1, {end.x - 30, end.y - 20});
  director.touchEnded(1, end);
  EXPECT_EQ(shown(kCandidates), "51111000x3 51121000x29");
  EXPECT_EQ(shown(kChosen), "51121000x1");
}

TEST_F(Metallurgy, ATouchOnACellScrolledOutOfItsGridDoesNothing) {
  // Thirteen candidates fill five rows; the grid shows about four.
  std::vector<std::string> stacks;
  // Thirteen in five rows means three to a row with one left over, so the last id sits alone in
  // the bottom row, outside the view.
  const int ids[] = {51111000, 51121000, 51131000, 51201000, 51211000, 51221000, 51231000,
                     51301000, 51311000, 51321000, 51401000, 51411000, 51431000};
  for (int id : ids)
    stacks.push_back(stack(id, 2, 1));
  bag(stacks);
  openOverlay("15");
  engine::Node* hidden = cellOf(kCandidates, 51431000);
  ASSERT_TRUE(hidden);
  // Guards the setup: if the last cell were within the view, the tap below would prove nothing.
  ASSERT_FALSE(
      grid(kCandidates)->contentHolds(grid(kCandidates)->convertToNodeSpace(centreOf(hidden))));
  tapCell(kCandidates, 51431000);
  EXPECT_EQ(shown(kChosen), "");
}

TEST_F(Metallurgy, EachMoveFliesAnIconThatIsGoneAfterItsFlightAndInputGoesOnMeanwhile) {
  bag({stack(kA, 3, 7), stack(kB, 30, 3)});
  openOverlay("15");
  tapCell(kCandidates, kB);
  tapCell(kCandidates, kB);
  // Two taps start two separate flights, and both units have already moved before any time passes.
  // The choice does not wait for the icons.
  EXPECT_EQ(flights(kB), 2u);
  EXPECT_EQ(shown(kChosen), "51121000x2");
  // After 0.1 both icons still fly and after 0.2 both are gone, so a flight time outside that span
  // breaks one of the two checks.
  director.advance(0.1);
  EXPECT_EQ(flights(kB), 2u);
  director.advance(0.1);
  EXPECT_EQ(flights(kB), 0u);
  // The grids' cells carry the same tag and are left alone.
  EXPECT_TRUE(cellOf(kCandidates, kB));
  EXPECT_TRUE(cellOf(kChosen, kB));
}

TEST_F(Metallurgy, WhileTheOverlayIsOpenNothingBeneathItReceivesTouches) {
  bag({stack(kA, 3, 7)});
  openOverlay("15:1");
  // Row 0 opened the overlay, and row 1 lies beneath it. If a press on row 1 got through, a second
  // metallurgyView would stand under the hub, which the count below would show.
  engine::ControlButton* row = exchangeButton(1);
  // The hub's notice button would close the hub; its close button lies under the overlay's own.
  engine::Node* notice = hubNode()->children().front()->childByTag(1)->childByTag(900);
  ASSERT_TRUE(row);
  ASSERT_TRUE(notice);
  press(row);
  director.tap(centreOf(notice));
  director.tap(centreOf(hubNode()->children().front()->childByTag(1)->childByTag(103)));
  EXPECT_EQ(requests(), std::vector<std::string>{});
  std::size_t overlays = 0;
  for (const engine::NodePtr& child : hubNode()->children())
    overlays += child->name() == "metallurgyView" ? 1 : 0;
  EXPECT_EQ(overlays, 1u);
  EXPECT_EQ(shown(kCandidates), "51111000x3");
}

TEST_F(Metallurgy, ClosingAndOpeningAgainStartsWithNothingChosenAndTheBagReadAfresh) {
  bag({stack(kA, 3, 7)});
  openOverlay("15");
  tapCell(kCandidates, kA);
  pressOverlay(kClose);
  EXPECT_FALSE(overlay());
  EXPECT_EQ(requests(), std::vector<std::string>{});
  // The bag changes while the overlay is closed. Opened again, it must show 7 of kA, neither the 3
  // it began with nor the 2 left after the tap.
  bag({stack(kA, 7, 7), stack(kB, 1, 3)});
  press(exchangeButton(0));
  ASSERT_TRUE(overlay());
  EXPECT_EQ(shown(kCandidates), "51111000x7 51121000x1");
  EXPECT_EQ(shown(kChosen), "");
  EXPECT_EQ(chosenLabel(), "已经选择的图纸 0/15");
}

// The model forgets its hub whenever a stand-alone window closes, while the hub may stay on
// screen: the overlay must still close, not stay on top swallowing every touch.
TEST_F(Metallurgy, TheOverlayClosesAfterTheModelForgotTheHub) {
  bag({stack(kA, 3, 7)});
  openOverlay("15");
  close();
  ASSERT_TRUE(overlay());
  pressOverlay(kClose);
  EXPECT_FALSE(overlay());
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(Metallurgy, ARefreshForTheExchangeClosesTheOverlayAndRebuildsTheRows) {
  session.ui().readouts.itemCountOf[kTarget] = 4;
  bag({stack(kA, 3, 7)});
  openOverlay("1:15", 1);
  tapCell(kCandidates, kA);
  // The owned count goes from 4 to 6 and the list shrinks from two recipes to one, so rows merely
  // kept from before would fail the checks below.
  session.ui().readouts.itemCountOf[kTarget] = 6;
  // An answer that did not come from an exchange closes it as well.
  call("updateActivity", {Value(6.0), Value(record("15"))});
  EXPECT_FALSE(overlay());
  ASSERT_TRUE(table());
  ASSERT_EQ(table()->cellCount(), 1u);
  EXPECT_EQ(exchangeButton(0)->tag(), 15);
  EXPECT_EQ(textOf(rowRoot(0), 3), "当前拥有：6");
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(Metallurgy, BagRecordsThatCannotBeNamedInTheExchangeAreLeftOutWithOneLineEach) {
  // One stack of the four can be used. The position of kA is a string holding the separators of
  // the exchange message, where it would read as further entries; kB has a count of 0, and
  // 51201000 has a count of 2.5.
  bag({"{itemid=51111000,count=3,pos=\"7;15,1:99\",type=5}", stack(kB, 0, 3),
       "{itemid=51201000,count=2.5,pos=4,type=5}", stack(kC, 20, 5)});
  openOverlay("15");
  EXPECT_EQ(shown(kCandidates), "51131000x20");
  for (int id : {kA, kB, 51201000}) {
    EXPECT_TRUE(
        state.log().contains("metallurgyView: the owned item " + std::to_string(id) +
                             " has no whole count of at least 1 and bag position; it is left out"))
        << id;
  }
  // One-key takes 15 of the 20 units of kC, so the message names position 5 alone and nothing from
  // the stacks left out.
  pressOverlay(kOneKey);
  pressOverlay(kExchange);
  EXPECT_EQ(requests(), (std::vector<std::string>{"showRwardTips(\"0:51101000:2\")",
                                                  "sentAlchemyMsg(\"15,5:15;\")"}));
}

TEST_F(Metallurgy, AnOverlayBuiltWithoutARecipeOnlyCloses) {
  openPage(record("15"));
  // The overlay is built straight from its class, because the page would have left "x" out of its
  // rows and offered no button for it.
  Value make = state.global("metallurgyView").table()->get("new");
  Value bad = state.invoke(make, {Value("x"), Value()}).first();
  engine::NodePtr node = platform::nodePtrOf(bad);
  ASSERT_TRUE(node);
  // Added under the usual name so that overlay() and pressOverlay() find it.
  hubNode()->addChild(node, 10, "metallurgyView");
  EXPECT_TRUE(state.log().contains(
      "metallurgyView: built with the recipe id \"x\", which is no whole number"));
  // Without a recipe there is no Pay to compare with, so neither button sends anything, not even
  // the tip about too few units.
  pressOverlay(kOneKey);
  pressOverlay(kExchange);
  EXPECT_EQ(requests(), std::vector<std::string>{});
  pressOverlay(kClose);
  EXPECT_FALSE(overlay());
}

TEST(MetallurgyModules, LoadingTheEntryPointsFindsEveryModuleOfTheExchange) {
  // The loading itself is under test, so this one builds its own session instead of using the page
  // fixture. Two signs are checked: no "module not found" line for the three modules, and a global
  // table for each of their classes.
  sim::Session session(script::allModules(), sim::SessionOptions{1, true});
  ASSERT_TRUE(session.state().load("script/utils/activityUtils"));
  for (const char* m : {"mav_Activity_metallurgy", "mav_Activity_metallurgyListView",
                        "mav_Activity_metallurgyView"})
    EXPECT_FALSE(
        session.state().log().contains(std::string("module not found: script/module/") + m))
        << m;
  for (const char* cls : {"goldMetallurgy", "goldMetallurgyListView", "metallurgyView"})
    EXPECT_TRUE(session.state().global(cls).isTable()) << cls;
}

}  // namespace
}  // namespace arpg::script::testing
