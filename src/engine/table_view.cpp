/*
 * Keeps a scrolling list populated with just the cells that overlap the view. reloadData must run
 * first: it builds the table of running offsets from which positions, visibility and the cell
 * count are derived, and until then there are no cells to show. Each offset change then runs
 * refreshCells, which moves cells that left the view into the pool and asks the data source for
 * those that entered. Data-source callbacks are called through copies, and they may call back into
 * the view.
 */
#include "engine/table_view.hpp"

#include <algorithm>

namespace arpg::engine {

namespace {
// A copy of a data-source callback, alive for the whole call: the callback may replace the data
// source (and so destroy itself) while it runs.
template <class F>
F held(const F& f) {
  return f;
}
}  // namespace

TableViewCellPtr TableViewCell::create() {
  auto c = makeNode<TableViewCell>();
  c->setAnchorPoint({0, 0});
  return c;
}

std::shared_ptr<TableView> TableView::create(TableDataSource source, Size viewSize) {
  auto t = makeNode<TableView>();
  t->setViewSize(viewSize);
  t->source_ = std::move(source);
  return t;
}

Vec2 TableView::cellOrigin(std::size_t i) const {
  if (!vertical())
    return {offsets_[i], 0};
  if (fill_ == FillOrder::BottomUp)
    return {0, offsets_[i]};
  // The node's y axis points up, so a top-down cell sits at the total length minus its own end.
  // With three cells 30 high, cell 0 is at y = 60 and cell 2 at y = 0.
  return {0, offsets_.back() - offsets_[i + 1]};
}

bool TableView::inView(std::size_t i) const {
  Vec2 o = contentOffset();
  Size view = viewSize();
  double lo, hi, a = offsets_[i], b = offsets_[i + 1];
  if (!vertical()) {
    lo = -o.x;
    hi = lo + view.width;
  } else if (fill_ == FillOrder::BottomUp) {
    lo = -o.y;
    hi = lo + view.height;
  } else {
    // Measured from the top of the content.
    double h = offsets_.back();
    // With content 90 high, a view of 50 and an offset of -40, the window is 0 to 50 from the top:
    // cells 0 (0 to 30) and 1 (30 to 60) are in view, cell 2 (60 to 90) is not.
    lo = h + o.y - view.height;
    hi = h + o.y;
  }
  // The comparisons are strict, so a cell that only touches an edge of the view counts as outside.
  return a < hi && b > lo;
}

void TableView::retire(std::size_t usedIndex) {
  // This copy keeps the cell alive once its entry in `used_` is erased and it leaves its parent.
  TableViewCellPtr cell = used_[usedIndex];
  used_.erase(used_.begin() + static_cast<std::ptrdiff_t>(usedIndex));
  cell->removeFromParent(true);
  cell->setIndex(-1);
  pool_.push_back(std::move(cell));
}

// Puts cell `i` into the container. The data source may answer none, which leaves a gap; a cell it
// does answer is taken out of the pool, so that it is never both in use and on offer for reuse.
void TableView::place(std::size_t i) {
  if (!source_.cellAtIndex)
    return;
  TableViewCellPtr cell = held(source_.cellAtIndex)(*this, i);
  if (!cell)
    return;
  // A data source that made a fresh cell instead of the dequeued one leaves it in the pool.
  std::erase(pool_, cell);
  cell->setIndex(static_cast<std::ptrdiff_t>(i));
  cell->setAnchorPoint({0, 0});
  cell->setPosition(cellOrigin(i));
  if (cell->parent() != container())
    container()->addChild(cell);
  used_.push_back(std::move(cell));
}

void TableView::reloadData() {
  // Retiring from the back moves no other entries, and fills the pool before new cells are asked
  // for.
  while (!used_.empty())
    retire(used_.size() - 1);
  // One leading 0 plus one entry per cell: heights 30, 40 and 50 give 0, 30, 70, 120, so cell i
  // spans entries i to i + 1 and the last entry is the total length.
  offsets_.assign(1, 0.0);
  std::size_t n = source_.numberOfCells ? held(source_.numberOfCells)(*this) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    Size s = source_.cellSize ? held(source_.cellSize)(*this, i) : Size{};
    offsets_.push_back(offsets_.back() + (vertical() ? s.height : s.width));
  }
  Size view = viewSize();
  setScrolledSize(vertical() ? Size{view.width, offsets_.back()}
                             : Size{offsets_.back(), view.height});
  // The start of the list: its top for a top-down column.
  Vec2 start = vertical() && fill_ == FillOrder::TopDown ? minContainerOffset() : Vec2{0, 0};
  setContentOffset(start);
}

void TableView::refreshCells() {
  if (refreshing_ || offsets_.size() < 2)
    return;
  // A data source that moves the list while a cell is being made would enter here again; the flag
  // turns that nested call into a no-op.
  refreshing_ = true;
  // Goes backwards because retire erases entry k, which leaves the lower indices valid. Retiring
  // comes before placing so that cells just scrolled out can be reused for those coming in.
  for (std::size_t k = used_.size(); k-- > 0;) {
    auto idx = used_[k]->index();
    if (idx < 0 || static_cast<std::size_t>(idx) >= cellCount() ||
        !inView(static_cast<std::size_t>(idx))) {
      retire(k);
    }
  }
  for (std::size_t i = 0; i < cellCount(); ++i) {
    if (inView(i) && !cellAt(i))
      place(i);
  }
  refreshing_ = false;
}

void TableView::offsetChanged() {
  refreshCells();
}

void TableView::updateCellAtIndex(std::size_t index) {
  if (index >= cellCount() || !inView(index))
    return;
  for (std::size_t k = 0; k < used_.size(); ++k) {
    if (used_[k]->index() == static_cast<std::ptrdiff_t>(index)) {
      // The old cell lands at the back of the pool, where dequeueCell takes from, so the data
      // source normally gets the same cell back to refill.
      retire(k);
      break;
    }
  }
  place(index);
}

TableViewCellPtr TableView::dequeueCell() {
  if (pool_.empty())
    return nullptr;
  TableViewCellPtr c = pool_.back();
  pool_.pop_back();
  return c;
}

TableViewCell* TableView::cellAt(std::size_t index) const {
  for (const auto& c : used_) {
    if (c->index() == static_cast<std::ptrdiff_t>(index))
      return c.get();
  }
  return nullptr;
}

void TableView::touchFinished(const Touch& t, bool dragged) {
  if (dragged || !source_.cellTouched)
    return;
  if (!contentHolds(convertToNodeSpace(t.location)))
    return;
  for (std::size_t k = 0; k < used_.size(); ++k) {
    TableViewCellPtr c = used_[k];  // the handler may reload the view
    Size s = source_.cellSize ? held(source_.cellSize)(*this, static_cast<std::size_t>(c->index()))
                              : c->contentSize();
    Vec2 p = c->convertToNodeSpace(t.location);
    // Edges are inclusive; on a border shared by two cells, the one earlier in `used_` gets the
    // touch.
    if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) {
      held(source_.cellTouched)(*this, *c);
      // Leaves at once, since the handler may have changed `used_`.
      return;
    }
  }
}

std::string TableView::describe() const {
  return ScrollView::describe() + " cells=" + std::to_string(cellCount()) +
         " inView=" + std::to_string(used_.size());
}

}  // namespace arpg::engine
