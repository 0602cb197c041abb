#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.hpp"

namespace arpg::engine {

class Node;

// What an action sees while it runs: its node, and whether it is still wanted. A callback may
// stop the node's actions or remove the node; composite actions check `alive` after every step.
struct ActionContext {
  Node& node;
  const bool& alive;
};

// A timed action on a manual clock. Actions are values built fresh for every node that runs
// them, so two nodes never share the progress of one action.
class Action {
 public:
  virtual ~Action() = default;
  // Called once before the first step (and again when a repeat starts a new round).
  virtual void start(Node& node) { (void)node; }
  // Advances by dt seconds; answers the part of dt that the action did not use once it is done.
  virtual double step(ActionContext& ctx, double dt) = 0;
  virtual bool done() const = 0;
  // A fresh copy with no progress.
  virtual std::unique_ptr<Action> clone() const = 0;
  // Seconds the action lasts (0 for instant ones; a repeat-forever answers -1).
  virtual double duration() const = 0;
};

using ActionPtr = std::unique_ptr<Action>;

namespace actions {

ActionPtr delay(double seconds);
ActionPtr call(std::function<void(Node&)> fn);
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr repeatForever(ActionPtr inner);
ActionPtr moveTo(double seconds, Vec2 to);
ActionPtr moveBy(double seconds, Vec2 by);
ActionPtr scaleTo(double seconds, double scale);
ActionPtr fadeTo(double seconds, std::uint8_t opacity);
ActionPtr fadeIn(double seconds);
ActionPtr fadeOut(double seconds);
// Removes its node from the parent (with clean-up) when reached.
ActionPtr removeSelf();

template <class... A>
ActionPtr seq(A&&... a) {
  std::vector<ActionPtr> v;
  (v.push_back(std::forward<A>(a)), ...);
  return sequence(std::move(v));
}

}  // namespace actions

}  // namespace arpg::engine
