#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "engine/table_view.hpp"
#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

constexpr const char* kRankedList =
    "list={{name=\"阿明\",score=900},{name=\"<div fontcolor=#ff0000>x</div>\",score=850}}";
const std::string kRanked = std::string("{id=18,count=1,max=900,") + kRankedList + "}";
// The same ranking in an answer that also says no attempt is left.
const std::string kAnswer = std::string("{id=18,count=0,max=900,") + kRankedList + "}";

// The hub on the cask dungeon and its ranking overlay, opened by the page's ranking button. The
// stand-in's server time is 1435881600 unless a case sets it.
struct CopySort : PageFixture {
  engine::Node* overlay() {
    return nodeOf(hub) ? nodeOf(hub)->childByName("copySortView") : nullptr;
  }
  engine::Node* root() { return rootOf(overlay()); }
  std::vector<engine::TableView*> tables() {
    std::vector<engine::TableView*> out;
    if (root())
      for (const engine::NodePtr& c : root()->children())
        if (auto* t = dynamic_cast<engine::TableView*>(c.get()))
          out.push_back(t);
    return out;
  }
  void openHub(const std::string& record) { open("18", record, 18); }
  void openSort() {
    press(buttonOf(pageRoot("activityCopyView"), 202));
    ASSERT_TRUE(overlay());
  }
  void closeSort() {
    press(buttonOf(root(), 300));
    ASSERT_EQ(overlay(), nullptr);
  }
  double touchTime() { return model("sCopyTouchTime").number(); }
  // The row at position index + 1: its place, name and score as shown.
  std::string row(engine::TableView& t, std::size_t index) {
    engine::TableViewCell* cell = t.cellAt(index);
    if (!cell || cell->children().size() != 3)
      return "<no row>";
    std::string out;
    const engine::Node* place = cell->children()[0].get();
    if (auto* s = dynamic_cast<const engine::Sprite*>(place))
      out = s->picture().name;
    else if (auto* l = dynamic_cast<const engine::Label*>(place))
      out = l->text();
    for (std::size_t i = 1; i < 3; ++i) {
      auto* l = dynamic_cast<const engine::Label*>(cell->children()[i].get());
      out += " | " + (l ? l->text() : std::string("?"));
    }
    return out;
  }
};

TEST_F(CopySort, TheFirstOpeningAsksForTheRankingAndShowsNoListUntilTheAnswer) {
  openHub("{id=18,count=1}");
  openSort();
  EXPECT_EQ(requests(), std::vector<std::string>{"ReqActivityRank(18)"});
  EXPECT_EQ(touchTime(), 1435881600);
  EXPECT_TRUE(tables().empty());
  auto* score = dynamic_cast<engine::Sprite*>(root()->childByTag(202));
  auto* difficulty = dynamic_cast<engine::Sprite*>(root()->childByTag(203));
  ASSERT_TRUE(score && difficulty);
  EXPECT_EQ(score->picture().name, "activitynew/UI_common_word_score.png");
  EXPECT_TRUE(score->isVisible());
  EXPECT_EQ(difficulty->picture().name, "activitynew/UI_common_word_difficult.png");
  EXPECT_FALSE(difficulty->isVisible());
  EXPECT_FALSE(root()->childByTag(205)->isVisible());

  // The answer refreshes the overlay, not the page beneath.
  session.ui().clearRequests();
  call("updateActivity", {Value(18), Value(kAnswer)});
  ASSERT_EQ(tables().size(), 1u);
  engine::TableView& t = *tables().front();
  ASSERT_EQ(t.cellCount(), 2u);
  // Player names are shown as they stand: a label reads no markup.
  EXPECT_EQ(row(t, 0), "activitynew/UI_common_word_1.png | 阿明 | 900");
  EXPECT_EQ(row(t, 1), "activitynew/UI_common_word_2.png | <div fontcolor=#ff0000>x</div> | 850");
  auto* placeholder = dynamic_cast<engine::ScrollView*>(root()->childByTag(205));
  EXPECT_EQ(t.viewSize(), placeholder->viewSize());
  EXPECT_EQ(t.position(), placeholder->position());
  EXPECT_EQ(PageFixture::textOf(rootOf(nodeOf(page("activityCopyView")))->childByTag(3), 30),
            "1/3");
  // A second answer shows one list, not two.
  call("updateActivity", {Value(18), Value(kAnswer)});
  EXPECT_EQ(tables().size(), 1u);
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(CopySort, TheServerIsAskedAtMostOnceInTenSecondsOverAllTheDungeons) {
  struct Step {
    int dungeon;
    double now;
    bool asks;
  };
  const Step steps[] = {
      {18, 1435881600, true},   // the first opening
      {18, 1435881605, false},  // within 10 s: the stored list at once
      {19, 1435881610, false},  // exactly 10 s later, another dungeon: still none
      {19, 1435881611, true},  {18, 1435881615, false},
  };
  openHub(kRanked + ";{id=19,count=1,list={{name=\"b\",score=7}}}");
  for (const Step& s : steps) {
    session.ui().readouts.serverTime = s.now;
    session.ui().clearRequests();
    // The sort button of the page that the dungeon's hub entry shows.
    Value made =
        state.invoke(state.global("copySort").table()->get("new"), {Value(s.dungeon)}).first();
    ASSERT_TRUE(nodeOf(made));
    nodeOf(hub)->addChild(platform::nodePtrOf(made), 0, "copySortView");
    if (s.asks) {
      EXPECT_EQ(requests(),
                std::vector<std::string>{"ReqActivityRank(" + std::to_string(s.dungeon) + ")"});
      EXPECT_EQ(touchTime(), s.now);
    } else {
      EXPECT_EQ(requests(), std::vector<std::string>{}) << s.now;
    }
    // Without a request the stored list shows at once.
    EXPECT_EQ(tables().size(), s.asks ? 0u : 1u) << s.now;
    closeSort();
  }
}

TEST_F(CopySort, AfterTheModelIsEmptiedTheFirstOpeningAlwaysAsks) {
  openHub(kRanked);
  openSort();
  closeSort();
  close();
  EXPECT_EQ(touchTime(), 0);
  session.ui().clearRequests();
  openHub(kRanked);
  openSort();
  EXPECT_EQ(requests(), std::vector<std::string>{"ReqActivityRank(18)"});
}

TEST_F(CopySort, AStoredListShowsAtOnceAndARowTapDoesNothing) {
  openHub(kRanked);
  state.global("activityModle").table()->set("sCopyTouchTime", Value(1435881600));
  openSort();
  EXPECT_EQ(requests(), std::vector<std::string>{});
  ASSERT_EQ(tables().size(), 1u);
  engine::TableViewCell* cell = tables().front()->cellAt(0);
  ASSERT_TRUE(cell);
  director.tap(cell->convertToWorldSpace({10, 20}));
  EXPECT_EQ(requests(), std::vector<std::string>{});
  EXPECT_TRUE(overlay());
  closeSort();
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(CopySort, AListOfManyBuildsOnlyTheRowsInViewAndRefillsThemWhenReused) {
  std::string list;
  for (int i = 1; i <= 40; ++i)
    list += (i > 1 ? "," : "") + std::string("{name=\"p") + std::to_string(i) +
            "\",score=" + std::to_string(1000 - i) + "}";
  openHub("{id=18,count=1,list={" + list + "}}");
  state.global("activityModle").table()->set("sCopyTouchTime", Value(1435881600));
  openSort();
  ASSERT_EQ(tables().size(), 1u);
  engine::TableView& t = *tables().front();
  EXPECT_EQ(t.cellCount(), 40u);
  EXPECT_LT(t.container()->children().size(), 40u);
  EXPECT_EQ(row(t, 3), "4 | p4 | 996");
  t.setContentOffset({0, 0});  // scrolled to the end
  EXPECT_EQ(row(t, 39), "40 | p40 | 960");
  EXPECT_LT(t.container()->children().size(), 40u);
}

}  // namespace
}  // namespace arpg::script::testing
