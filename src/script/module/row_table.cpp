/*
 * Builds a vertical table whose rows come from two caller callbacks, one giving the count and one
 * filling a cell, and lays it over an optional placeholder.
 */
#include "script/module/row_table.hpp"

#include <string>
#include <utility>

namespace arpg::script::module {

std::shared_ptr<engine::TableView> makeRowTable(engine::Node* placeholder, engine::Size view,
                                                engine::Size rowSize, RowSource rows) {
  engine::TableDataSource source;
  // The count is asked for anew on each request, so a list that grew or shrank is picked up at the
  // next load.
  source.numberOfCells = [count = rows.count](engine::TableView&) { return count(); };
  source.cellSize = [rowSize](engine::TableView&, std::size_t) { return rowSize; };
  source.cellAtIndex = [fill = std::move(rows.fill)](engine::TableView& table, std::size_t i) {
    engine::TableViewCellPtr cell = table.dequeueCell();
    if (!cell)
      cell = engine::TableViewCell::create();
    // A reused cell still holds the row it showed before.
    cell->removeAllChildren();
    cell->setName(std::to_string(i + 1));
    fill(*cell, i);
    return cell;
  };
  auto table = engine::TableView::create(std::move(source), view);
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->setBounceable(false);
  if (placeholder) {
    placeholder->setVisible(false);
    table->setAnchorPoint(placeholder->anchorPoint());
    table->setPosition(placeholder->position());
  }
  return table;
}

}  // namespace arpg::script::module
