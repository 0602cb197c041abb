/*
 * Opens a dungeon's page in the hub, presses its rule button and checks how the rule text is laid
 * out in the overlay. The text is split at "#" into one label a piece, and the tests add up label
 * heights to prove that the pieces stack without gaps from the top of a scroll view. Nodes are
 * looked up again from the hub on each call, and openRule has to succeed before labels() is used,
 * as that reads view() unchecked. A derived fixture swaps in short rule rows to reach the edge
 * cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

// The hub on an event dungeon and its rule overlay, opened by the page's rule button.
struct CopyRule : PageFixture {
  using PageFixture::PageFixture;

  engine::Node* overlay() {
    return nodeOf(hub) ? nodeOf(hub)->childByName("copyRuleView") : nullptr;
  }
  // Two nested nodes carry tag 100: the frame under the overlay's first child, and the root inside
  // that frame.
  engine::Node* root() {
    engine::Node* o = overlay();
    engine::Node* frame =
        o && !o->children().empty() ? o->children().front()->childByTag(100) : nullptr;
    return frame ? frame->childByTag(100) : nullptr;
  }
  // Searched by type rather than by tag; the first scroll view among the root's children is taken.
  engine::ScrollView* view() {
    if (!root())
      return nullptr;
    for (const engine::NodePtr& n : root()->children())
      if (auto* v = dynamic_cast<engine::ScrollView*>(n.get()))
        return v;
    return nullptr;
  }
  void openRule(int id) {
    std::string ids = std::to_string(id);
    open(ids, "{id=" + ids + ",count=1}", id);
    press(buttonOf(pageRoot("activityCopyView"), 201));
    ASSERT_TRUE(view());
    session.ui().clearRequests();
  }
  // The labels from the top.
  std::vector<engine::Label*> labels() {
    // Every child of the container must be a label, since the sort below reads the position of
    // each cast result.
    std::vector<engine::Label*> out;
    for (const engine::NodePtr& n : view()->container()->children())
      out.push_back(dynamic_cast<engine::Label*>(n.get()));
    std::stable_sort(out.begin(), out.end(), [](engine::Label* x, engine::Label* y) {
      return x->position().y > y->position().y;
    });
    return out;
  }
};

TEST_F(CopyRule, TheRulesStandOneLineAPieceFromTheTopOfAViewInThePlaceholdersPlace) {
  openRule(18);
  engine::Node* placeholder = root()->childByTag(102);
  ASSERT_TRUE(placeholder);
  engine::ScrollView* v = view();
  EXPECT_EQ(v->viewSize(), placeholder->contentSize());
  EXPECT_EQ(v->position(), placeholder->position());
  EXPECT_EQ(v->anchorPoint(), placeholder->anchorPoint());
  EXPECT_EQ(v->direction(), engine::ScrollDirection::Vertical);
  std::vector<engine::Label*> shown = labels();
  // Row 12: a heading, 19 rules, a closing wish and the empty piece after the last "#".
  ASSERT_EQ(shown.size(), 22u);
  EXPECT_EQ(shown.front()->text(), "【木桶阵规则】");
  EXPECT_EQ(shown[1]->text(), "1.活动副本每次开放可挑战3次。");
  EXPECT_EQ(shown[20]->text(), "祝您取得好成绩！");
  EXPECT_EQ(shown.back()->text(), "");
  // Each label's y is the content height minus the heights of all labels above it, so the first
  // stands at the very top.
  double top = v->scrolledSize().height;
  double sum = 0;
  for (engine::Label* l : shown) {
    EXPECT_EQ(l->position().x, 5);
    EXPECT_EQ(l->position().y, top - sum) << l->text();
    EXPECT_EQ(l->wrapWidth(), v->viewSize().width - 20);
    EXPECT_EQ(l->fontSize(), 20);
    // An empty piece counts as a fixed 20, whatever height its label reports.
    sum += l->text().empty() ? 20 : l->height();
  }
  // Equality here means that the labels fill the content exactly, with no space left below the
  // last one.
  EXPECT_EQ(sum, v->scrolledSize().height);
  // The view opens at the top of the text.
  EXPECT_EQ(v->contentOffset().y, v->viewSize().height - v->scrolledSize().height);
}

TEST_F(CopyRule, TheCloseButtonTakesItOffAndSendsNothing) {
  openRule(130);
  EXPECT_EQ(labels().front()->text(), "【特攻小队规则】");
  // The button is looked up under the inner root, not under the frame with the same tag.
  press(buttonOf(root(), 180));
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

// Rule rows of the test's own: row 12 "第一行##第三行#", row 13 empty.
struct CopyRuleRows : CopyRule {
  CopyRuleRows() : CopyRule(ARPG_TEST_FIXTURES "/dungeon_overlays") {}
};

TEST_F(CopyRuleRows, TwoMarksInARowGiveAnEmptyLineTwentyHigh) {
  openRule(18);
  std::vector<engine::Label*> shown = labels();
  // The row splits into "第一行", an empty piece between the two marks, "第三行" and an empty piece
  // after the last mark.
  ASSERT_EQ(shown.size(), 4u);
  std::vector<std::string> texts;
  for (engine::Label* l : shown)
    texts.push_back(l->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"第一行", "", "第三行", ""}));
  // The distance from the empty label to the next one is the empty label's own height.
  EXPECT_EQ(shown[1]->position().y - shown[2]->position().y, 20);
  // Two lines of text plus two empty pieces of 20 each.
  EXPECT_EQ(view()->scrolledSize().height, 2 * shown[0]->height() + 40);
  // A text shorter than the view stands at its top.
  engine::Vec2 topInView =
      view()->container()->convertToWorldSpace({0, view()->scrolledSize().height});
  // Both top edges are converted to world space, since the container and the view have different
  // local origins.
  engine::Vec2 viewTop = view()->convertToWorldSpace({0, view()->viewSize().height});
  EXPECT_EQ(topInView.y, viewTop.y);
}

TEST_F(CopyRuleRows, AMissingRowLeavesTheRulesEmptyWithOneLine) {
  open("19", "{id=19,count=1}", 19);
  // Cleared after the hub has opened, because the check below compares the whole log and allows
  // exactly one line.
  state.log().clear();
  runtime::Value made =
      state.invoke(state.global("copyRule").table()->get("new"), {runtime::Value(99)}).first();
  ASSERT_TRUE(nodeOf(made));
  EXPECT_EQ(state.log().lines(),
            std::vector<std::string>{"copyRule: no description row 99; the rules stay empty"});
}

}  // namespace
}  // namespace arpg::script::testing
