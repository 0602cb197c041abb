/*
 * Turns a ranking record into a list of entries and shows ranking rows in a vertical table put in
 * a scroll view's place. The two functions work apart: the first filters the data, the second
 * knows just a row count and a painter that the caller supplies. The table asks for cells as it
 * needs them, and each request empties a cell and hands it to the painter.
 */
#include "script/module/ranking_table.hpp"

#include <memory>
#include <utility>

#include "engine/table_view.hpp"
#include "runtime/format.hpp"

namespace arpg::script::module {

std::vector<runtime::TablePtr> rankingEntries(runtime::State& state,
                                              const runtime::TablePtr& record,
                                              std::string_view page) {
  std::vector<runtime::TablePtr> entries;
  runtime::Value list = record ? record->get("list") : runtime::Value();
  if (list.isNil())
    return entries;
  const runtime::TablePtr& items = list.table();
  if (!items) {
    state.log().write(std::string(page) + ": the ranking is no list: " + runtime::toText(list));
    return entries;
  }
  // Script lists count from 1. A bad entry is left out and the later ones move up, so with a bad
  // second entry the third one lands at index 1 of the result.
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

void showRankingTable(engine::ScrollView& placeholder, std::size_t rows, engine::Size rowSize,
                      RankingRowPainter paint) {
  engine::Node* parent = placeholder.parent();
  if (!parent)
    return;
  placeholder.setVisible(false);
  // Removing the table of an earlier call first lets a repeated call replace it rather than stack
  // a second one.
  parent->removeChildByName(kRankingTableName);
  // Copies of the cell callback share this one painter, and with it any state it holds.
  auto painter = std::make_shared<RankingRowPainter>(std::move(paint));
  engine::TableDataSource source;
  source.numberOfCells = [rows](engine::TableView&) { return rows; };
  source.cellSize = [rowSize](engine::TableView&, std::size_t) { return rowSize; };
  source.cellAtIndex = [painter, rowSize](engine::TableView& view, std::size_t index) {
    engine::TableViewCellPtr cell = view.dequeueCell();
    if (!cell)
      cell = engine::TableViewCell::create();
    cell->removeAllChildren();
    cell->setContentSize(rowSize);
    (*painter)(*cell, index + 1);
    return cell;
  };
  auto table = engine::TableView::create(std::move(source), placeholder.viewSize());
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->setBounceable(false);
  table->setAnchorPoint(placeholder.anchorPoint());
  table->setPosition(placeholder.position());
  table->setName(kRankingTableName);
  parent->addChild(table, placeholder.localZOrder());
  table->reloadData();
}

}  // namespace arpg::script::module
