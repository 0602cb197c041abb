#pragma once

#include <cmath>

#include "engine/geometry.hpp"
#include "engine/node.hpp"

namespace arpg::script::module {

// The tap rule of the windows that pick a list entry by touch: a touch is a tap only if it
// never lay more than 15 px from its start in x or in y while it lasted (exactly 15 is still a
// tap). A touch that wandered away and came back is not a tap.
class TapRule {
 public:
  static constexpr double kSlop = 15;

  void began(engine::Vec2 p) {
    start_ = p;
    moved_ = false;
  }
  void moved(engine::Vec2 p) {
    if (std::abs(p.x - start_.x) > kSlop || std::abs(p.y - start_.y) > kSlop)
      moved_ = true;
  }
  // Whether the touch that ends now is a tap; clears the mark for the next touch.
  bool ended() {
    bool tap = !moved_;
    moved_ = false;
    return tap;
  }
  engine::Vec2 start() const { return start_; }
  bool isMoved() const { return moved_; }

 private:
  engine::Vec2 start_;
  bool moved_ = false;
};

// Whether a node's content rectangle, in the node's own coordinates, holds a world point.
inline bool holdsPoint(const engine::Node& n, engine::Vec2 world) {
  return n.contentHolds(n.convertToNodeSpace(world));
}

}  // namespace arpg::script::module
