#include "engine/table_view.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director.hpp"

namespace arpg::engine {
namespace {

// Ten cells of 50 in a view 100 high: two or three in view at a time.
struct TableTest : ::testing::Test {
  Director d;
  std::shared_ptr<TableView> table;
  int made = 0;
  int reused = 0;
  std::vector<std::ptrdiff_t> touched;
  std::size_t count = 10;

  void SetUp() override {
    TableDataSource src;
    src.numberOfCells = [this](TableView&) { return count; };
    src.cellSize = [](TableView&, std::size_t) { return Size{200, 50}; };
    src.cellAtIndex = [this](TableView& t, std::size_t i) {
      TableViewCellPtr c = t.dequeueCell();
      if (c) {
        ++reused;
      } else {
        c = TableViewCell::create();
        ++made;
      }
      c->setTag(static_cast<int>(i));
      return c;
    };
    src.cellTouched = [this](TableView&, TableViewCell& c) { touched.push_back(c.index()); };
    table = TableView::create(src, {200, 100});
    d.ensureScene().addChild(table);
    table->reloadData();
  }
};

TEST_F(TableTest, OnlyTheCellsInViewExistAndTheTopShowsFirst) {
  EXPECT_EQ(table->cellCount(), 10u);
  ASSERT_NE(table->cellAt(0), nullptr);
  ASSERT_NE(table->cellAt(1), nullptr);
  EXPECT_EQ(table->cellAt(2), nullptr);
  EXPECT_EQ(table->container()->children().size(), 2u);
  // Top-down: cell 0 at the top of a 500-high content.
  EXPECT_DOUBLE_EQ(table->cellAt(0)->position().y, 450);
  EXPECT_EQ(table->contentOffset(), (Vec2{0, -400}));
}

TEST_F(TableTest, ScrollingReusesTheCellsThatLeftTheView) {
  table->setContentOffset({0, -300});  // shows cells 2 and 3
  EXPECT_EQ(table->cellAt(0), nullptr);
  ASSERT_NE(table->cellAt(2), nullptr);
  ASSERT_NE(table->cellAt(3), nullptr);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(reused, 2);
  table->setContentOffset({0, -325});  // cells 1, 2 and 3 in part
  EXPECT_EQ(table->container()->children().size(), 3u);
  EXPECT_EQ(made, 3);
}

TEST_F(TableTest, ReloadAsksAgainAndFollowsTheNewCount) {
  count = 1;
  table->reloadData();
  EXPECT_EQ(table->container()->children().size(), 1u);
  EXPECT_EQ(table->cellAt(0)->tag(), 0);
  EXPECT_EQ(made, 2);  // the old cells came back from the pool
  // A short list still starts at the view's top.
  EXPECT_DOUBLE_EQ(table->cellAt(0)->convertToWorldSpace({0, 0}).y, 50);
  count = 0;
  table->reloadData();
  EXPECT_EQ(table->container()->children().size(), 0u);
}

TEST_F(TableTest, UpdateCellAsksForThatCellOnlyWhenInView) {
  TableViewCell* before = table->cellAt(1);
  int calls = made + reused;
  table->updateCellAtIndex(1);
  EXPECT_EQ(made + reused, calls + 1);
  EXPECT_EQ(table->cellAt(1), before);  // the retired cell was dequeued again
  table->updateCellAtIndex(7);
  EXPECT_EQ(made + reused, calls + 1);
}

TEST_F(TableTest, ATouchOnACellReachesTheDataSourceUnlessItDragged) {
  d.tap({10, 75});  // the upper half of the view: cell 0
  d.tap({10, 25});
  ASSERT_EQ(touched.size(), 2u);
  EXPECT_EQ(touched[0], 0);
  EXPECT_EQ(touched[1], 1);
  d.touchBegan(2, {10, 25});
  d.touchMoved(2, {10, 75});
  d.touchEnded(2, {10, 75});
  EXPECT_EQ(touched.size(), 2u);
  // The drag scrolled the list by 50 and it stays within its limits.
  EXPECT_DOUBLE_EQ(table->contentOffset().y, -350);
  d.tap({300, 25});  // outside the view
  EXPECT_EQ(touched.size(), 2u);
}

// A press on a cell that the engine cancels before the finger lifts touches no cell; the drag it
// made stays, and the next press on a cell is a touch again.
TEST_F(TableTest, ACancelledPressTouchesNoCell) {
  d.touchBegan(1, {10, 25});
  d.touchCancelled(1);
  d.touchBegan(2, {10, 25});
  d.touchMoved(2, {10, 75});
  d.touchCancelled(2);
  EXPECT_TRUE(touched.empty());
  EXPECT_DOUBLE_EQ(table->contentOffset().y, -350);
  d.tap({10, 25});
  EXPECT_EQ(touched, (std::vector<std::ptrdiff_t>{2}));
}

TEST_F(TableTest, AHandlerThatReloadsTheTableIsSafe) {
  TableDataSource src;
  src.numberOfCells = [](TableView&) { return std::size_t{3}; };
  src.cellSize = [](TableView&, std::size_t) { return Size{200, 50}; };
  src.cellAtIndex = [](TableView& t, std::size_t) {
    auto c = t.dequeueCell();
    return c ? c : TableViewCell::create();
  };
  int touches = 0;
  src.cellTouched = [&](TableView& t, TableViewCell&) {
    ++touches;
    t.reloadData();
  };
  table->setDataSource(src);
  table->reloadData();
  d.tap({10, 75});
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(table->container()->children().size(), 2u);
}

TEST_F(TableTest, AHandlerThatReplacesTheDataSourceFinishesSafely) {
  TableDataSource src;
  src.numberOfCells = [](TableView&) { return std::size_t{3}; };
  src.cellSize = [](TableView&, std::size_t) { return Size{200, 50}; };
  src.cellAtIndex = [](TableView& t, std::size_t) {
    auto c = t.dequeueCell();
    return c ? c : TableViewCell::create();
  };
  auto seen = std::make_shared<std::vector<std::string>>();
  std::string name = "first source";  // captured by value: dies with the callback's copy
  src.cellTouched = [seen, name, src](TableView& t, TableViewCell&) mutable {
    TableDataSource next = src;
    next.cellTouched = nullptr;
    t.setDataSource(next);  // destroys the stored callback while this call runs
    t.reloadData();
    seen->push_back(name);
  };
  table->setDataSource(src);
  table->reloadData();
  d.tap({10, 75});
  EXPECT_EQ(*seen, std::vector<std::string>{"first source"});
  d.tap({10, 75});  // the new source has no touch handler
  EXPECT_EQ(seen->size(), 1u);
}

TEST(ScrollViewTest, OffsetsStayWithinLimitsWithoutBounce) {
  auto v = ScrollView::create({100, 100});
  v->setScrolledSize({100, 300});
  v->setBounceable(false);
  EXPECT_EQ(v->minContainerOffset(), (Vec2{0, -200}));
  v->setContentOffset({0, -500});
  EXPECT_EQ(v->contentOffset(), (Vec2{0, -200}));
  v->setContentOffset({0, 20});
  EXPECT_EQ(v->contentOffset(), (Vec2{0, 0}));
  v->setBounceable(true);
  v->setContentOffset({0, 20});
  EXPECT_EQ(v->contentOffset(), (Vec2{0, 20}));
}

}  // namespace
}  // namespace arpg::engine
