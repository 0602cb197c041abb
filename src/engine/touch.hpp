#pragma once

#include <functional>
#include <memory>

#include "engine/geometry.hpp"

namespace arpg::engine {

// One finger on the screen, in world coordinates (the running scene's space).
struct Touch {
  int id = 0;
  Vec2 start;
  Vec2 previous;
  Vec2 location;
};

// A one-by-one touch listener attached to a node with scene-graph priority: it hears touches
// only while its node is in the running scene, in front-to-back order of the nodes. A listener
// whose `began` answers true claims the touch and hears its moves and end; a claiming listener
// that swallows keeps the touch from every listener behind it.
struct TouchListener {
  std::function<bool(const Touch&)> began;
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  std::function<void(const Touch&)> cancelled;
  bool swallow = false;
  bool enabled = true;
  // Cleared when the listener is removed or its node goes; a dispatch in progress checks it
  // before every call.
  bool alive = true;
};

using TouchListenerPtr = std::shared_ptr<TouchListener>;

}  // namespace arpg::engine
