/*
 * Scrolls by moving a container child, whose position is the scroll offset itself, so no second
 * copy has to be kept in step. The touch listener set up in the constructor tells drags from taps
 * and moves the container. Both drags and setContentOffset report through offsetChanged once the
 * position is set, and touchFinished follows at the end of a touch.
 */
#include "engine/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/format.hpp"

namespace arpg::engine {

namespace {
// A drag shorter than this is still a touch on the content, not a scroll.
constexpr double kDragThreshold = 7;
}  // namespace

ScrollView::ScrollView() : container_(Node::create()) {
  Node::addChild(container_, 0);
  auto l = std::make_shared<TouchListener>();
  l->swallow = false;
  l->began = [this](const Touch& t) {
    if (!isShown() || !contentHolds(convertToNodeSpace(t.location)))
      return false;
    dragged_ = false;
    return true;
  };
  l->moved = [this](const Touch& t) {
    // d is the latest step and total the way from the start. A touch going from y 100 to 105 and
    // then 109 ignores the first move; at 9 the second passes the threshold and scrolls by 4. From
    // then on even small moves scroll.
    Vec2 d = t.location - t.previous;
    Vec2 total = t.location - t.start;
    if (!dragged_ && std::abs(total.x) <= kDragThreshold && std::abs(total.y) <= kDragThreshold)
      return;
    dragged_ = true;
    if (direction_ == ScrollDirection::Horizontal)
      d.y = 0;
    if (direction_ == ScrollDirection::Vertical)
      d.x = 0;
    Vec2 o = contentOffset() + d;
    container_->setPosition(bounce_ ? o : clampOffset(o));
    offsetChanged();
  };
  l->ended = [this](const Touch& t) {
    // A bounced content comes back within its limits when the finger lifts.
    setContentOffset(clampOffset(contentOffset()));
    // Saved because dragged_ is reset before touchFinished, which gets the result as an argument.
    bool was = dragged_;
    dragged_ = false;
    touchFinished(t, was);
  };
  l->cancelled = [this](const Touch&) { dragged_ = false; };
  addTouchListener(std::move(l));
}

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize) {
  auto v = makeNode<ScrollView>();
  v->setViewSize(viewSize);
  return v;
}

// Null is refused, so container_ always points to a node and the other methods need no check. The
// new container's own position becomes the offset, unclamped.
void ScrollView::setContainer(NodePtr c) {
  if (!c)
    return;
  removeChild(container_.get());
  container_ = std::move(c);
  Node::addChild(container_, 0);
  offsetChanged();
}

// A 300x200 view on 300x500 content at scale 1 gives (0, -300).
Vec2 ScrollView::minContainerOffset() const {
  Size view = viewSize();
  Size s = scrolledSize();
  return {view.width - s.width * container_->scaleX(),
          view.height - s.height * container_->scaleY()};
}

// A view 300 wide on content 200 wide has a minimum x of 100, above the maximum 0; taking the
// smaller as lower bound pins x to 0 and keeps the bounds in the order std::clamp requires.
Vec2 ScrollView::clampOffset(Vec2 o) const {
  Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  // Content smaller than the view: its top stays at the view's top.
  double x = std::clamp(o.x, std::min(lo.x, hi.x), hi.x);
  double y = std::clamp(o.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y));
  return {x, y};
}

void ScrollView::setContentOffset(Vec2 offset) {
  container_->setPosition(bounce_ ? offset : clampOffset(offset));
  offsetChanged();
}

std::string ScrollView::describe() const {
  Size s = scrolledSize();
  Vec2 o = contentOffset();
  std::string dir = direction_ == ScrollDirection::Vertical     ? "vertical"
                    : direction_ == ScrollDirection::Horizontal ? "horizontal"
                                                                : "both";
  return "content=" + runtime::formatNumber(s.width) + "x" + runtime::formatNumber(s.height) +
         " offset=(" + runtime::formatNumber(o.x) + "," + runtime::formatNumber(o.y) + ") " + dir;
}

}  // namespace arpg::engine
