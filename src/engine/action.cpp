/*
 * Changes a node's position, scale and opacity, or calls back, as seconds pass. Interval turns
 * elapsed time into progress; its subclasses read the node's starting values in begin and blend
 * from them in update, while Instant fires once and uses no time. A finished step returns the
 * seconds it had left over, which Sequence and RepeatForever pass on to the next step or round, so
 * a long frame loses no time. An action must be started before it is stepped, and those two start
 * their inner actions themselves.
 */
#include "engine/action.hpp"

#include <algorithm>
#include <cmath>

#include "engine/node.hpp"

namespace arpg::engine {

namespace {

// An action that runs over a duration and applies its progress (0..1) at every step.
class Interval : public Action {
 public:
  // A negative length becomes 0, and such an interval finishes on its first step without reaching
  // the division by duration_.
  explicit Interval(double seconds) : duration_(std::max(0.0, seconds)) {}
  double step(ActionContext& ctx, double dt) override {
    if (finished_)
      return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
      finished_ = true;
      // Progress is held at exactly 1 however far the step overshoots. With a duration of 0.5 and
      // 0.4 elapsed, a dt of 0.3 brings 0.7: the node gets its end value and about 0.2 goes back
      // to the caller.
      update(ctx.node, 1);
      return elapsed_ - duration_;
    }
    update(ctx.node, elapsed_ / duration_);
    return 0;
  }
  bool done() const override { return finished_; }
  double duration() const override { return duration_; }
  void start(Node& node) override {
    elapsed_ = 0;
    finished_ = false;
    begin(node);
  }

 protected:
  virtual void begin(Node&) {}
  virtual void update(Node&, double) {}
  double duration_;

 private:
  double elapsed_ = 0;
  bool finished_ = false;
};

class Delay final : public Interval {
 public:
  using Interval::Interval;
  ActionPtr clone() const override { return std::make_unique<Delay>(duration_); }
};

class MoveTo final : public Interval {
 public:
  MoveTo(double s, Vec2 to, bool relative) : Interval(s), to_(to), relative_(relative) {}
  ActionPtr clone() const override { return std::make_unique<MoveTo>(duration_, to_, relative_); }

 private:
  void begin(Node& n) override {
    from_ = n.position();
    // An offset is resolved at start, so a repeated move goes on from where the node then stands:
    // by 10 from x 0 gives 10, then 20.
    target_ = relative_ ? from_ + to_ : to_;
  }
  void update(Node& n, double t) override {
    n.setPosition(from_.x + (target_.x - from_.x) * t, from_.y + (target_.y - from_.y) * t);
  }
  Vec2 to_, from_, target_;
  bool relative_;
};

class ScaleTo final : public Interval {
 public:
  ScaleTo(double s, double scale) : Interval(s), to_(scale) {}
  ActionPtr clone() const override { return std::make_unique<ScaleTo>(duration_, to_); }

 private:
  void begin(Node& n) override {
    fromX_ = n.scaleX();
    fromY_ = n.scaleY();
  }
  void update(Node& n, double t) override {
    n.setScaleX(fromX_ + (to_ - fromX_) * t);
    n.setScaleY(fromY_ + (to_ - fromY_) * t);
  }
  double to_, fromX_ = 1, fromY_ = 1;
};

class FadeTo final : public Interval {
 public:
  FadeTo(double s, std::uint8_t o) : Interval(s), to_(o) {}
  ActionPtr clone() const override { return std::make_unique<FadeTo>(duration_, to_); }

 private:
  void begin(Node& n) override { from_ = n.opacity(); }
  void update(Node& n, double t) override {
    // Blended as doubles because the change can be negative; from 255 to 0, half way gives 127.5,
    // stored as 128.
    n.setOpacity(static_cast<std::uint8_t>(std::lround(from_ + (to_ - from_) * t)));
  }
  double to_, from_ = 255;
};

class Instant : public Action {
 public:
  double step(ActionContext& ctx, double dt) override {
    if (!fired_) {
      fired_ = true;
      fire(ctx.node);
    }
    return dt;
  }
  bool done() const override { return fired_; }
  double duration() const override { return 0; }
  void start(Node&) override { fired_ = false; }

 protected:
  virtual void fire(Node& node) = 0;

 private:
  bool fired_ = false;
};

class Call final : public Instant {
 public:
  explicit Call(std::function<void(Node&)> fn) : fn_(std::move(fn)) {}
  ActionPtr clone() const override { return std::make_unique<Call>(fn_); }

 private:
  void fire(Node& node) override {
    // The step that runs this holds the whole action, so the function outlives a callback
    // that stops it.
    if (fn_)
      fn_(node);
  }
  std::function<void(Node&)> fn_;
};

class RemoveSelf final : public Instant {
 public:
  ActionPtr clone() const override { return std::make_unique<RemoveSelf>(); }

 private:
  void fire(Node& node) override { node.removeFromParent(true); }
};

class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
    // start and step dereference the entries unchecked, so nulls are dropped here.
    std::erase(steps_, nullptr);
  }
  void start(Node& node) override {
    index_ = 0;
    if (!steps_.empty())
      steps_[0]->start(node);
  }
  double step(ActionContext& ctx, double dt) override {
    while (index_ < steps_.size()) {
      Action& cur = *steps_[index_];
      double left = cur.step(ctx, dt);
      // Tested before done() because the child may have stopped this action or removed the node,
      // and then the next child must not start.
      if (!ctx.alive)
        return 0;
      if (!cur.done())
        return 0;
      ++index_;
      // Started only when reached, so it reads the values its predecessors left on the node.
      if (index_ < steps_.size())
        steps_[index_]->start(ctx.node);
      // A 0.2 delay given 0.5 leaves 0.3, and the following step runs with that in the same call.
      dt = left;
    }
    return dt;
  }
  bool done() const override { return index_ >= steps_.size(); }
  double duration() const override {
    double d = 0;
    for (const auto& s : steps_) {
      double sd = s->duration();
      if (sd < 0)
        return -1;
      d += sd;
    }
    return d;
  }
  ActionPtr clone() const override {
    std::vector<ActionPtr> copy;
    for (const auto& s : steps_)
      copy.push_back(s->clone());
    return std::make_unique<Sequence>(std::move(copy));
  }

 private:
  std::vector<ActionPtr> steps_;
  std::size_t index_ = 0;
};

class RepeatForever final : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  void start(Node& node) override {
    if (inner_)
      inner_->start(node);
  }
  double step(ActionContext& ctx, double dt) override {
    // With no inner action this idles and never reports done, so a Sequence holding it doesn't get
    // past it.
    if (!inner_)
      return 0;
    for (;;) {
      double left = inner_->step(ctx, dt);
      if (!ctx.alive)
        return 0;
      if (!inner_->done())
        return 0;
      // The restart comes before the leftover is judged, so the next step finds a fresh round
      // either way.
      inner_->start(ctx.node);
      // A round that takes no time runs once per step, never in an endless loop.
      if (left >= dt)
        return 0;
      // dt shrinks with each round: a 0.2 delay given 0.5 runs with 0.5, 0.3 and 0.1, and the
      // third round stays open.
      dt = left;
    }
  }
  bool done() const override { return false; }
  double duration() const override { return -1; }
  ActionPtr clone() const override {
    return std::make_unique<RepeatForever>(inner_ ? inner_->clone() : nullptr);
  }

 private:
  ActionPtr inner_;
};

}  // namespace

namespace actions {

ActionPtr delay(double seconds) {
  return std::make_unique<Delay>(seconds);
}
ActionPtr call(std::function<void(Node&)> fn) {
  return std::make_unique<Call>(std::move(fn));
}
ActionPtr sequence(std::vector<ActionPtr> steps) {
  return std::make_unique<Sequence>(std::move(steps));
}
ActionPtr repeatForever(ActionPtr inner) {
  return std::make_unique<RepeatForever>(std::move(inner));
}
ActionPtr moveTo(double seconds, Vec2 to) {
  return std::make_unique<MoveTo>(seconds, to, false);
}
ActionPtr moveBy(double seconds, Vec2 by) {
  return std::make_unique<MoveTo>(seconds, by, true);
}
ActionPtr scaleTo(double seconds, double scale) {
  return std::make_unique<ScaleTo>(seconds, scale);
}
ActionPtr fadeTo(double seconds, std::uint8_t opacity) {
  return std::make_unique<FadeTo>(seconds, opacity);
}
// Starts from the node's current opacity, so a fade from nothing needs it set to 0 first.
ActionPtr fadeIn(double seconds) {
  return fadeTo(seconds, 255);
}
ActionPtr fadeOut(double seconds) {
  return fadeTo(seconds, 0);
}
ActionPtr removeSelf() {
  return std::make_unique<RemoveSelf>();
}

}  // namespace actions

}  // namespace arpg::engine
