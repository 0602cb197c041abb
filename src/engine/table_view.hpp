#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scroll_view.hpp"

namespace arpg::engine {

class TableView;

// A cell of a table view; its index is set by the view.
class TableViewCell : public Node {
 public:
  static std::shared_ptr<TableViewCell> create();
  std::string_view kind() const override { return "TableViewCell"; }
  std::ptrdiff_t index() const { return index_; }
  void setIndex(std::ptrdiff_t i) { index_ = i; }
  std::string describe() const override { return "index=" + std::to_string(index_); }

 private:
  std::ptrdiff_t index_ = -1;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

// What a table view asks of its owner. Indices count from 0.
struct TableDataSource {
  std::function<std::size_t(TableView&)> numberOfCells;
  std::function<Size(TableView&, std::size_t)> cellSize;
  std::function<TableViewCellPtr(TableView&, std::size_t)> cellAtIndex;
  // A touch that ended on a cell without dragging the list.
  std::function<void(TableView&, TableViewCell&)> cellTouched;
};

enum class FillOrder { TopDown, BottomUp };

// A scroll view whose content is a column (or row) of cells made by a data source. Only the
// cells in view exist in the container; a cell that scrolls out goes to a pool that
// `dequeueCell` hands back for reuse.
class TableView : public ScrollView {
 public:
  static std::shared_ptr<TableView> create(TableDataSource source, Size viewSize);
  std::string_view kind() const override { return "TableView"; }

  void setDataSource(TableDataSource source) { source_ = std::move(source); }
  void setFillOrder(FillOrder f) { fill_ = f; }

  // Asks the data source again for every cell; shows the start of the list.
  void reloadData();
  // Asks the data source again for one cell, when it is in view.
  void updateCellAtIndex(std::size_t index);
  // A cell from the pool of cells out of view, or none.
  TableViewCellPtr dequeueCell();
  // The cell in view at an index, or none.
  TableViewCell* cellAt(std::size_t index) const;
  std::size_t cellCount() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }
  std::string describe() const override;

 protected:
  void offsetChanged() override;
  void touchFinished(const Touch& t, bool dragged) override;

 private:
  bool vertical() const { return direction() != ScrollDirection::Horizontal; }
  Vec2 cellOrigin(std::size_t i) const;
  bool inView(std::size_t i) const;
  void retire(std::size_t usedIndex);
  void place(std::size_t i);
  void refreshCells();

  TableDataSource source_;
  FillOrder fill_ = FillOrder::TopDown;
  std::vector<double> offsets_;  // offsets_[i]: where cell i starts along the main axis
  std::vector<TableViewCellPtr> used_;
  std::vector<TableViewCellPtr> pool_;
  bool refreshing_ = false;
};

}  // namespace arpg::engine
