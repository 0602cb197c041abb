#pragma once

#include <memory>

#include "engine/node.hpp"

namespace arpg::engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

// A scroll view: a window (the view size, its content size) onto a container node whose
// position is the content offset. Offsets run from the minimum (view - content, the content's
// top shown for vertical lists) to (0, 0). Its touch listener does not swallow, so the window
// that holds the view hears the same touches.
class ScrollView : public Node {
 public:
  ScrollView();
  static std::shared_ptr<ScrollView> create(Size viewSize);
  std::string_view kind() const override { return "ScrollView"; }

  Size viewSize() const { return contentSize(); }
  void setViewSize(Size s) { setContentSize(s); }
  Node* container() const { return container_.get(); }
  // Replaces the container; its content size becomes the scrolled size.
  void setContainer(NodePtr c);
  Size scrolledSize() const { return container_->contentSize(); }
  void setScrolledSize(Size s) { container_->setContentSize(s); }

  Vec2 contentOffset() const { return container_->position(); }
  // Without bounce the offset is held within the limits.
  void setContentOffset(Vec2 offset);
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const { return {0, 0}; }

  ScrollDirection direction() const { return direction_; }
  void setDirection(ScrollDirection d) { direction_ = d; }
  void setBounceable(bool b) { bounce_ = b; }
  void setClipsToBounds(bool c) { clip_ = c; }
  // Whether the touch in progress has dragged the content.
  bool touchMoved() const { return dragged_; }

  std::string describe() const override;

 protected:
  // Called after every change of the offset.
  virtual void offsetChanged() {}
  // Called at the end of a touch that claimed the view.
  virtual void touchFinished(const Touch& t, bool dragged) { (void)t, (void)dragged; }

 private:
  Vec2 clampOffset(Vec2 o) const;
  NodePtr container_;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool bounce_ = true;
  bool clip_ = true;
  bool dragged_ = false;
};

}  // namespace arpg::engine
