// No load path of its own: the window framework shared by the hub, its pages and the windows.
#include "script/module/framework/row_table.hpp"

#include <string>
#include <utility>

#include "script/platform/engine_callback.hpp"

namespace arpg::script::module {

std::shared_ptr<engine::TableView> makeRowTable(runtime::State& state, std::string what,
                                                engine::Node* placeholder, engine::Size view,
                                                engine::Size rowSize, RowSource rows) {
  using runtime::State;
  // The three callbacks each get the state and `what`, so a failure in any of them is reported
  // under the same name.
  engine::TableDataSource source;
  source.numberOfCells = platform::engineCallback<std::size_t(engine::TableView&)>(
      state, what,
      [count = std::move(rows.count)](State& s, engine::TableView&) { return count(s); });
  // The size is captured by value, since the table asks for it after this call has returned.
  source.cellSize = platform::engineCallback<engine::Size(engine::TableView&, std::size_t)>(
      state, what, [rowSize](State&, engine::TableView&, std::size_t) { return rowSize; });
  source.cellAtIndex =
      platform::engineCallback<engine::TableViewCellPtr(engine::TableView&, std::size_t)>(
          state, what,
          [fill = std::move(rows.fill)](State& s, engine::TableView& table, std::size_t i) {
            // A cell that scrolled out of view is reused when there is one; a new one is made only
            // otherwise.
            engine::TableViewCellPtr cell = table.dequeueCell();
            if (!cell)
              cell = engine::TableViewCell::create();
            // A reused cell still holds the children of its former row, which would otherwise show
            // beneath the new ones.
            cell->removeAllChildren();
            // Row index 0 is named "1"; the name is set on every request because a reused cell
            // carries the old one.
            cell->setName(std::to_string(i + 1));
            fill(s, *cell, i);
            return cell;
          });
  auto table = engine::TableView::create(std::move(source), view);
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->setBounceable(false);
  // Anchor and position are copied together, since a position alone would shift the table if the
  // anchors differed. Without a placeholder the caller has to place the table.
  if (placeholder) {
    placeholder->setVisible(false);
    table->setAnchorPoint(placeholder->anchorPoint());
    table->setPosition(placeholder->position());
  }
  return table;
}

}  // namespace arpg::script::module
