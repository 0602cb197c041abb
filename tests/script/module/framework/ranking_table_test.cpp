#include "script/module/framework/ranking_table.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/director.hpp"
#include "engine/table_view.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::module {
namespace {

using runtime::State;

// A row that fails while the player drags the ranking is a line, and the drag goes on.
TEST(RankingTableTest, ARowThatFailsWhileThePlayerDragsIsALineAndTheRestStays) {
  State state(allModules());
  engine::Director& director = platform::engineOf(state);
  auto parent = engine::Node::create();
  auto placeholder = engine::ScrollView::create({200, 100});
  parent->addChild(placeholder);
  director.ensureScene().addChild(parent);
  showRankingTable(state, "aPage", *placeholder, 10, {200, 40},
                   [](State&, engine::Node& cell, std::size_t position) {
                     if (position > 3)
                       throw std::runtime_error("row " + std::to_string(position));
                     cell.setTag(static_cast<int>(position));
                   });
  auto* table = dynamic_cast<engine::TableView*>(parent->childByName(kRankingTableName));
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->cellAt(2), nullptr);
  EXPECT_TRUE(state.log().lines().empty());
  engine::Vec2 at = table->convertToWorldSpace({100, 50});
  EXPECT_NO_THROW({
    director.touchBegan(1, at);
    director.touchMoved(1, {at.x, at.y + 30});
    director.touchEnded(1, {at.x, at.y + 30});
  });
  // The list asks for row 4 as the finger moves and again as it lifts: a line each time.
  EXPECT_EQ(state.log().lines(), std::vector<std::string>(2, "error in aPage ranking row: row 4"));
  EXPECT_EQ(table->cellAt(3), nullptr);
  EXPECT_NE(table->cellAt(2), nullptr);
}

}  // namespace
}  // namespace arpg::script::module
