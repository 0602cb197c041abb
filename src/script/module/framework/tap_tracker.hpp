// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <cmath>
#include <optional>

#include "engine/geometry.hpp"

namespace arpg::script::module {

// The screens' rule for telling a tap from a drag: once a move has taken the point more than
// 15 px from where the touch began, in x or in y, the touch is a drag, even if it comes back.
class TapTracker {
 public:
  static constexpr double kSlop = 15;

  // A touch without a point starts a tap that no move can turn into a drag.
  void began(std::optional<engine::Vec2> point) {
    start_ = point;
    dragged_ = false;
  }
  void moved(std::optional<engine::Vec2> point) {
    if (point && start_ &&
        (std::fabs(point->x - start_->x) > kSlop || std::fabs(point->y - start_->y) > kSlop))
      dragged_ = true;
  }
  // Where the touch began, if it had a point.
  std::optional<engine::Vec2> start() const { return start_; }
  // Whether the touch that ends was a tap; a drag is forgotten with it.
  bool endedAsTap() {
    bool tap = !dragged_;
    dragged_ = false;
    return tap;
  }

 private:
  std::optional<engine::Vec2> start_;
  bool dragged_ = false;
};

}  // namespace arpg::script::module
