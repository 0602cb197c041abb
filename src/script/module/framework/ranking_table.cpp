// No load path of its own: serves script/module/mav_Activity_copySort,
// script/module/mav_Activity_practicePlace, script/module/mav_Activity_strongAce.
#include "script/module/framework/ranking_table.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/table_view.hpp"
#include "runtime/format.hpp"
#include "script/platform/engine_callback.hpp"

namespace arpg::script::module {

// Turns a server record into a list of ranking entries and shows rows in a scrolling table laid
// where the layout has a placeholder. `rankingEntries` does the reading; `showRankingTable` knows
// only a row count and a painter, so the caller's painter links a row to its entry. The table asks
// for its cells through callbacks, and cells are reused as it scrolls.
std::vector<runtime::TablePtr> rankingEntries(runtime::State& state,
                                              const runtime::TablePtr& record,
                                              std::string_view page) {
  std::vector<runtime::TablePtr> entries;
  runtime::Value list = record ? record->get("list") : runtime::Value();
  // A missing record or a missing list counts as an empty ranking and is not logged; only a list
  // of the wrong type is.
  if (list.isNil())
    return entries;
  const runtime::TablePtr& items = list.table();
  if (!items) {
    state.log().write(std::string(page) + ": the ranking is no list: " + runtime::toText(list));
    return entries;
  }
  // Script lists count from 1. A bad entry is left out and the gap closes: the list A, 7, B gives
  // A and B, with B at index 1.
  for (std::size_t i = 1; i <= items->length(); ++i) {
    runtime::Value entry = items->get(static_cast<double>(i));
    if (entry.isTable()) {
      entries.push_back(entry.table());
    } else {
      state.log().write(std::string(page) + ": ranking entry " + std::to_string(i) +
                        " is no record: " + runtime::toText(entry));
    }
  }
  return entries;
}

void showRankingTable(runtime::State& state, std::string_view page, engine::ScrollView& placeholder,
                      std::size_t rows, engine::Size rowSize, RankingRowPainter paint) {
  using runtime::State;
  engine::Node* parent = placeholder.parent();
  if (!parent)
    return;
  // The placeholder is hidden, not removed, because its size, anchor, position and order are read
  // below and again on a later call.
  placeholder.setVisible(false);
  // Removing the earlier table by name lets a repeated call replace it instead of stacking a
  // second one on top.
  parent->removeChildByName(kRankingTableName);
  std::string what = std::string(page) + " ranking row";
  engine::TableDataSource source;
  // The callbacks capture the row count, row size and painter by value, since the table calls them
  // after this function has returned.
  source.numberOfCells = platform::engineCallback<std::size_t(engine::TableView&)>(
      state, what, [rows](State&, engine::TableView&) { return rows; });
  source.cellSize = platform::engineCallback<engine::Size(engine::TableView&, std::size_t)>(
      state, what, [rowSize](State&, engine::TableView&, std::size_t) { return rowSize; });
  source.cellAtIndex =
      platform::engineCallback<engine::TableViewCellPtr(engine::TableView&, std::size_t)>(
          state, what,
          [paint = std::move(paint), rowSize](State& s, engine::TableView& view,
                                              std::size_t index) {
            engine::TableViewCellPtr cell = view.dequeueCell();
            if (!cell)
              cell = engine::TableViewCell::create();
            // A reused cell still holds the widgets of the row it showed before, so it is emptied
            // before painting.
            cell->removeAllChildren();
            cell->setContentSize(rowSize);
            // The table counts rows from 0 and the painter from 1: index 0 is painted as row 1,
            // which belongs to element 0 of the entries.
            paint(s, *cell, index + 1);
            return cell;
          });
  auto table = engine::TableView::create(std::move(source), placeholder.viewSize());
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->setBounceable(false);
  table->setAnchorPoint(placeholder.anchorPoint());
  table->setPosition(placeholder.position());
  table->setName(kRankingTableName);
  parent->addChild(table, placeholder.localZOrder());
  // The cells are loaded last, once direction, fill order and place are set and the table stands
  // under its parent.
  table->reloadData();
}

}  // namespace arpg::script::module
