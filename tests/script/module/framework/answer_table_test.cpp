#include "script/module/framework/answer_table.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/table.hpp"
#include "script/utils/activity_fixture.hpp"

namespace arpg::script::testing {
namespace {

using module::HubWindow;

// The names in the table are what is still found by name: a page's class, a module's load path.
// A misspelt one would leave a page area empty without a word, so each must name what exists.
struct AnswerTableRows : ActivityFixture {};

TEST_F(AnswerTableRows, EveryRowOfTheAnswerTableNamesAModuleAndAClassThatExist) {
  std::set<std::string> slots;
  for (const HubWindow& w : module::hubWindows()) {
    if (!w.module.empty()) {
      EXPECT_TRUE(state.load(w.module)) << w.module;
    }
    if (w.kind != HubWindow::Kind::Page)
      continue;
    runtime::TablePtr cls = state.global(w.name).table();
    ASSERT_TRUE(cls) << w.name;
    EXPECT_TRUE(cls->get("new").isFunction()) << w.name;
    EXPECT_TRUE(slots.insert(std::string(w.slot)).second) << "two pages in the slot " << w.slot;
  }
  EXPECT_TRUE(state.log().lines().empty()) << state.log().lines().front();
}

// An id is shown by one page and answered by one page at most: the hub takes the first row
// that serves it, and a second row would never be reached.
TEST(AnswerTable, NoActivityIdIsServedByTwoPagesAndEveryAnsweredRowHasARefresh) {
  for (int id = 0; id <= 200; ++id) {
    int shows = 0;
    int answers = 0;
    for (const HubWindow& w : module::hubWindows()) {
      if (w.kind != HubWindow::Kind::Page)
        continue;
      shows += w.shows.holds(id) ? 1 : 0;
      answers += w.answers.holds(id) ? 1 : 0;
    }
    EXPECT_LE(shows, 1) << id;
    EXPECT_LE(answers, 1) << id;
  }
  for (const HubWindow& w : module::hubWindows()) {
    bool answered = !w.answers.empty() || (w.kind == HubWindow::Kind::Page && w.byCatalogueType);
    bool refreshes =
        w.kind == HubWindow::Kind::Page || w.onAnswer == HubWindow::OnAnswer::RefreshesInstead;
    if (answered && refreshes) {
      EXPECT_TRUE(w.refresh) << w.name;
    }
  }
}

}  // namespace
}  // namespace arpg::script::testing
