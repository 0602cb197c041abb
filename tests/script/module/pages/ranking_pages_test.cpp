#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "engine/table_view.hpp"
#include "runtime/table.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/activity_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::TablePtr;
using runtime::Value;

// The texts of the labels under a node, depth first, in draw order.
void collectLabels(const engine::Node& n, std::vector<std::string>& out) {
  if (auto* label = dynamic_cast<const engine::Label*>(&n))
    out.push_back(label->text());
  for (const engine::NodePtr& c : n.children())
    collectLabels(*c, out);
}
std::vector<std::string> labelsUnder(const engine::Node* n) {
  std::vector<std::string> out;
  if (n)
    collectLabels(*n, out);
  return out;
}

// The picture file of a sprite, or "" for any other node.
std::string pictureOf(const engine::Node* n) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(n);
  return sprite ? sprite->picture().name : std::string();
}

// The page class whose page the hub keeps in `slot`.
std::string nodeName(const char* slot) {
  return std::string(slot) == "practiceView" ? "practicePlace" : "strongAce";
}

// The hub opened on one ranking page, with the page's record as the server sends it.
struct RankingPage : ActivityFixture {
  Value hub;

  void open(int id, const std::string& record = "") {
    std::string ids = std::to_string(id);
    hub = call("showActivityView", {Value(ids), Value(record), Value(id)});
    ASSERT_TRUE(nodeOf(hub));
    place(hub);
  }
  Value page(const char* slot) { return hubPage(hub, slot); }
  engine::Node* root(const char* slot) {
    engine::Node* layout = nodeOf(page(slot).table()->get("_ccb"));
    return layout ? layout->childByTag(1) : nullptr;
  }
  void answer(int id, const std::string& record) {
    call("updateActivity", {Value(id), Value(record)});
  }
  std::vector<engine::TableView*> tables(engine::Node* parent) {
    std::vector<engine::TableView*> out;
    for (const engine::NodePtr& c : parent->children()) {
      if (auto* t = dynamic_cast<engine::TableView*>(c.get()))
        out.push_back(t);
    }
    return out;
  }
  // The one ranking table under `parent`; fails when there is none or more than one.
  engine::TableView* table(engine::Node* parent) {
    std::vector<engine::TableView*> all = tables(parent);
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? nullptr : all.front();
  }
};

// The gold and the speed challenge share one page; what tells them apart is data.
TEST_F(RankingPage, AChallengeShowsItsTitleAndDescriptionAndAsksForItsRanking) {
  struct Case {
    int id;
    const char* title;
    const char* description;
  };
  const Case cases[] = {
      {4, "activitynew/UI_common_word_gold.png",
       "活动期间单次挑战获得的最高金币数将计入排行榜，活动结束后根据排名发放奖励。"},
      {5, "activitynew/UI_common_word_time.png",
       "活动期间单次挑战的最好成绩将计入排行榜，多次挑战只保留最好成绩，活动结束后根据排名发放奖励"
       "。"},
  };
  for (const Case& c : cases) {
    session.ui().clearRequests();
    open(c.id);
    engine::Node* r = root("practiceView");
    ASSERT_TRUE(r) << c.id;
    EXPECT_EQ(pictureOf(r->childByTag(10)->childByTag(101)), c.title) << c.id;
    auto* description = dynamic_cast<engine::Label*>(r->childByTag(2));
    ASSERT_TRUE(description);
    EXPECT_EQ(description->text(), c.description);
    EXPECT_EQ(description->fontSize(), 18);
    EXPECT_EQ(description->wrapWidth(), 180);
    EXPECT_EQ(session.ui().requests(),
              std::vector<std::string>{"ReqActivityRank(" + std::to_string(c.id) + ")"});
    // Until the answer there is no table and the boxes show the layout's content.
    EXPECT_TRUE(tables(r).empty());
    EXPECT_EQ(labelsUnder(r->childByTag(11)),
              (std::vector<std::string>{"我的排名", "-", "我的成绩", "-", "挑战难度", "-"}));
    state.invoke(model("onClose"), {});
  }
}

// The reward of the player's rank at the stage in use: the highest stage below the reported one
// that has rows, both ends of a band included.
TEST_F(RankingPage, TheMyRewardBoxShowsTheBandOfThePlayersRankAtTheStageInUse) {
  struct Case {
    int id;
    const char* record;
    std::vector<std::string> icons;  // the count labels of the icons; none: the box is hidden
  };
  const Case cases[] = {
      {4, "{id=4,stag=2,rank=7,count=1200,diffculty=3}", {"x15", "x17000"}},
      {4, "{id=4,stag=2,rank=1000,count=10,diffculty=1}", {"x5", "x10000"}},
      {4, "{id=4,stag=2,rank=1001,count=1,diffculty=1}", {"x8000"}},
      {4, "{id=4,stag=3,rank=6,count=1,diffculty=1}", {"x15", "x44000"}},
      {5, "{id=5,stag=2,rank=1,count=35,diffculty=6}", {"x10", "x5"}},
      // Absent from the ranking: rank 0 lies in no band.
      {5, "{id=5,stag=2,rank=0,count=0,diffculty=1}", {}},
      {4, "{id=4,stag=2}", {}},
  };
  for (const Case& c : cases) {
    open(c.id, c.record);
    answer(c.id, c.record);
    engine::Node* box = root("practiceView")->childByTag(12);
    EXPECT_EQ(box->isVisible(), !c.icons.empty()) << c.record;
    engine::Node* icons = box->childByTag(120);
    std::vector<std::string> counts = labelsUnder(icons);
    EXPECT_EQ(counts, c.icons) << c.record;
    for (std::size_t n = 0; n < icons->children().size(); ++n) {
      const engine::Node& icon = *icons->children()[n];
      EXPECT_EQ(icon.position().x, 35 + 75 * static_cast<double>(n)) << c.record;
      EXPECT_EQ(icon.position().y, icons->contentSize().height / 2);
      EXPECT_EQ(icon.scaleX(), 0.8);
    }
    state.invoke(model("onClose"), {});
  }
}

TEST_F(RankingPage, TheChallengeRankingShowsEveryEntryAsTextAndThePlayersOwnLine) {
  const std::string record =
      "{id=4,stag=2,rank=12,count=900,diffculty=2,list={"
      "{name=\"甲\",money=5000,diffculty=6},{name=\"<div fontcolor=#ff0000>乙</div>\",money=4000,"
      "diffculty=5},{name=\"丙;{id=1}\",money=3000,diffculty=4},{name=\"丁\",money=2000,"
      "diffculty=9}}}";
  open(4, record);
  answer(4, record);
  engine::Node* r = root("practiceView");
  EXPECT_FALSE(r->childByTag(13)->isVisible());
  engine::TableView* t = table(r);
  ASSERT_TRUE(t);
  auto* placeholder = dynamic_cast<engine::ScrollView*>(r->childByTag(13));
  EXPECT_EQ(t->viewSize(), placeholder->viewSize());
  EXPECT_EQ(t->position(), placeholder->position());
  EXPECT_EQ(t->anchorPoint(), placeholder->anchorPoint());
  EXPECT_EQ(t->cellCount(), 4u);
  EXPECT_EQ(t->scrolledSize().height, 120);
  // Places 1 to 3 are pictures, later places numbers; a name is shown as it was sent, markup and
  // separators included; a difficulty outside 1 to 6 has no name.
  const std::vector<std::vector<std::string>> rows = {
      {"甲", "5000", "地狱"},
      {"<div fontcolor=#ff0000>乙</div>", "4000", "噩梦"},
      {"丙;{id=1}", "3000", "困难"},
      {"4", "丁", "2000", ""},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::TableViewCell* cell = t->cellAt(i);
    ASSERT_TRUE(cell) << i;
    EXPECT_EQ(labelsUnder(cell), rows[i]) << i;
    const engine::Node& place = *cell->children().front();
    EXPECT_EQ(pictureOf(&place),
              i < 3 ? "activitynew/UI_common_word_" + std::to_string(i + 1) + ".png" : "")
        << i;
    EXPECT_EQ(place.position(), (engine::Vec2{20, 0}));
    EXPECT_EQ(cell->children().back()->position(), (engine::Vec2{330, 0}));
  }
  EXPECT_EQ(labelsUnder(r->childByTag(11)),
            (std::vector<std::string>{"我的排名", "12", "我的成绩", "900", "挑战难度", "简单"}));
  // Only one record was stored: the name's separator cut nothing.
  EXPECT_EQ(model("allActsData").table()->get(1.0), Value());
}

// The same answer twice, and an answer for the other challenge, which the hub hands to this page
// too: one table and one set of reward icons, drawn from the page's own record.
TEST_F(RankingPage, RepeatedAnswersReplaceTheTableAndTheRewardIcons) {
  const std::string record = "{id=4,stag=2,rank=7,list={{name=\"甲\",money=1,diffculty=1}}}";
  open(4, record);
  answer(4, record);
  answer(4, record);
  answer(5, "{id=5,stag=1,rank=1,list={}}");
  engine::Node* r = root("practiceView");
  ASSERT_TRUE(table(r));
  EXPECT_EQ(table(r)->cellCount(), 1u);
  EXPECT_EQ(labelsUnder(r->childByTag(12)->childByTag(120)),
            (std::vector<std::string>{"x15", "x17000"}));
  // An empty ranking gives an empty table.
  answer(4, "{id=4,stag=2,rank=7,list={}}");
  ASSERT_TRUE(table(r));
  EXPECT_EQ(table(r)->cellCount(), 0u);
}

TEST_F(RankingPage, ARankingPageRemovedFromTheHubIsNeverDrawnOn) {
  struct Case {
    int id;
    const char* slot;
    const char* refresh;
  };
  const Case cases[] = {{4, "practiceView", "afterShowView"},
                        {10, "strongAceView", "afterUpdateView"}};
  for (const Case& c : cases) {
    open(c.id);
    Value shown = page(c.slot);
    ASSERT_TRUE(nodeOf(shown));
    // The hub empties its page area: the page's node goes with the next step of the clock.
    hubPageArea(hub)->removeAllChildren();
    director.advance(0);
    ASSERT_EQ(nodeOf(shown), nullptr);
    state.log().clear();
    std::string record = "{id=" + std::to_string(c.id) + ",rank=1,list={{name=\"甲\",rank=1}}}";
    answer(c.id, record);
    platform::callMethod(state, shown, c.refresh, {Value(c.id)});
    for (const std::string& line : state.log().lines())
      EXPECT_EQ(line.find(nodeName(c.slot)), std::string::npos) << line;
    state.invoke(model("onClose"), {});
  }
}

// --- the combat-power ranking ---

TEST_F(RankingPage, TheCombatPowerPageShowsItsDatesOrHidesTheBox) {
  struct Case {
    const char* times;
    bool shown;
    const char* text;
  };
  const Case cases[] = {
      // 2015-07-03 00:00 and 2015-07-10 23:59:59 in UTC+8.
      {"{id=10,btime=1435852800,etime=1436543999}", true, "2015.07.03-2015.07.10"},
      {"{id=10,btime=0,etime=0}", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    session.ui().readouts.activityDelayTime = c.times;
    session.ui().clearRequests();
    open(10, "{id=10}");
    engine::Node* box = root("strongAceView")->childByTag(3);
    EXPECT_EQ(box->isVisible(), c.shown) << c.times;
    EXPECT_EQ(dynamic_cast<engine::Label*>(box->childByTag(102))->text(), c.text) << c.times;
    EXPECT_EQ(session.ui().requests(), std::vector<std::string>{"ReqActivityStrongAceRank(10)"});
    state.invoke(model("onClose"), {});
  }
}

TEST_F(RankingPage, TheCombatPowerTabsSwitchAtTouchDownAndTheHubStillSeesTheTouch) {
  open(10, "{id=10}");
  engine::Node* r = root("strongAceView");
  engine::Node* rewardTab = r->childByTag(12);
  engine::Node* ruleTab = r->childByTag(13);
  auto drawn = [&](engine::Node* tab) {
    return pictureOf(tab->childByTag(1)) == "ui_res/activitynew/UI_common_button_06_1.png" &&
           tab->childByTag(2)->color() == engine::Color3{250, 204, 69};
  };
  EXPECT_TRUE(drawn(rewardTab));
  EXPECT_FALSE(drawn(ruleTab));
  EXPECT_EQ(pictureOf(ruleTab->childByTag(1)), "ui_res/activitynew/UI_common_button_06_2.png");
  EXPECT_EQ(ruleTab->childByTag(2)->color(), (engine::Color3{255, 238, 205}));
  EXPECT_TRUE(r->childByTag(1)->isVisible());
  EXPECT_FALSE(r->childByTag(2)->isVisible());

  engine::Vec2 onRule = ruleTab->convertToWorldSpace({75, 25});
  director.touchBegan(1, onRule);
  // Switched at touch-down, before the touch ends.
  EXPECT_TRUE(drawn(ruleTab));
  EXPECT_FALSE(drawn(rewardTab));
  EXPECT_FALSE(r->childByTag(1)->isVisible());
  engine::Node* rules = r->childByTag(2);
  EXPECT_TRUE(rules->isVisible());
  EXPECT_EQ(module::hubOf(hub)->touchStart()->x, onRule.x);
  director.touchEnded(1, onRule);
  // Row 15 ends with "#": an empty last line. The lines run down from the top at x 10.
  EXPECT_EQ(labelsUnder(rules),
            (std::vector<std::string>{"活动期间努力提升自己的战力。",
                                      "活动结束时最终排名越高，获得的奖励越丰厚！", ""}));
  const engine::Node& first = *rules->children().front();
  EXPECT_EQ(first.position().x, 10);
  EXPECT_EQ(first.position().y, rules->contentSize().height - first.contentSize().height);
  const engine::Node& second = *rules->children()[1];
  EXPECT_EQ(second.position().y, rules->contentSize().height - 2 * second.contentSize().height);

  // The selected tab again changes nothing: the rule lines are not built twice.
  director.tap(onRule);
  EXPECT_EQ(rules->children().size(), 3u);
  EXPECT_TRUE(drawn(ruleTab));
  // The reward tab switches back at touch-down; a touch elsewhere changes nothing.
  director.touchBegan(1, rewardTab->convertToWorldSpace({10, 10}));
  EXPECT_TRUE(drawn(rewardTab));
  EXPECT_TRUE(r->childByTag(1)->isVisible());
  EXPECT_FALSE(rules->isVisible());
  director.touchEnded(1, rewardTab->convertToWorldSpace({10, 10}));
  director.tap(r->convertToWorldSpace({700, 100}));
  EXPECT_TRUE(drawn(rewardTab));
}

TEST_F(RankingPage, TheCombatPowerRankingShowsEachRowsRewardByItsOwnRank) {
  const std::string record =
      "{id=10,rank=4,list={{rank=1,name=\"甲\",atk=9000},{rank=5,name=\"乙\",atk=8000},"
      "{rank=100001,name=\"丙\",atk=7000},{rank=3,name=\"丁\",atk=6000},"
      "{name=\"戊\",atk=5000}}}";
  open(10, record);
  answer(10, record);
  engine::Node* area = root("strongAceView")->childByTag(1);
  EXPECT_FALSE(area->childByTag(103)->isVisible());
  engine::TableView* t = table(area);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->cellCount(), 5u);
  EXPECT_EQ(t->scrolledSize().height, 300);
  struct Row {
    std::string place;  // a picture file, or the number shown
    std::vector<std::string> labels;
  };
  // Rank 1 takes the band of Parameter 1, rank 5 the band of 5, rank 100001 lies past the last
  // band, rank 3 takes the band of 3 (item 91000006 carries its level badge). The place picture
  // needs a place of 3 or less in the list as well as in the ranking: the fourth row shows its
  // number.
  const std::vector<Row> rows = {
      {"activitynew/UI_common_word_1.png", {"甲", "9000", "x360", "x100000", "Lv6", "x4"}},
      {"2", {"2", "乙", "8000", "x270", "x60000", "Lv5", "x5", "x3"}},
      {"3", {"3", "丙", "7000"}},
      {"4", {"4", "丁", "6000", "x300", "x70000", "Lv6", "x2", "x4"}},
      {"5", {"5", "戊", "5000"}},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::TableViewCell* cell = t->cellAt(i);
    ASSERT_TRUE(cell) << i;
    EXPECT_EQ(labelsUnder(cell), rows[i].labels) << i;
    const engine::Node& place = *cell->children().front();
    if (rows[i].place.size() > 3) {
      EXPECT_EQ(pictureOf(&place), rows[i].place) << i;
    }
    EXPECT_EQ(place.position(), (engine::Vec2{40, 30}));
  }
  // The icons of a row stand 60 apart from x 370.
  const auto& first = t->cellAt(0)->children();
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first[3]->position(), (engine::Vec2{370, 30}));
  EXPECT_EQ(first[6]->position(), (engine::Vec2{550, 30}));
  EXPECT_EQ(first[6]->scaleX(), 0.6);
  EXPECT_EQ(labelsUnder(root("strongAceView")->childByTag(11)),
            (std::vector<std::string>{"我的排名", "4"}));
  // The same answer again: still one table.
  answer(10, record);
  EXPECT_EQ(tables(area).size(), 1u);
}

}  // namespace
}  // namespace arpg::script::testing
