// No load path of its own: serves script/module/mav_Activity_dailyGet,
// script/module/mav_Activity_sevenDay, script/module/mav_Activity_sevenDayView,
// script/module/mav_Discount_Activity.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/module/framework/page_class.hpp"
#include "script/module/framework/tap_tracker.hpp"

namespace arpg::script::module {

// A window of the kind `Kind` that picks what it shows by a tap on it: it answers the touch
// methods itself and calls onTap with the point of a touch that ended as a tap (TapTracker's
// rule). A touch is the window's when claimsTouch says so, by default always.
template <class Kind>
class TapWindow : public Kind {
 public:
  using Kind::Kind;

  runtime::ValueList onTouchBegan(runtime::State&, runtime::Args a) {
    std::optional<engine::Vec2> p = touchPoint(runtime::arg(a, 0));
    tap_.began(p);
    return runtime::ValueList(runtime::Value(claimsTouch(p)));
  }
  runtime::ValueList onTouchMoved(runtime::State&, runtime::Args a) {
    tap_.moved(touchPoint(runtime::arg(a, 0)));
    return {};
  }
  runtime::ValueList onTouchEnded(runtime::State& state, runtime::Args a) {
    const bool tap = tap_.endedAsTap();
    std::optional<engine::Vec2> p = touchPoint(runtime::arg(a, 0));
    if (tap && p)
      onTap(state, *p);
    return {};
  }

  template <class C>
  static std::vector<PageMethod<C>> kindMethods() {
    std::vector<PageMethod<C>> methods = Kind::template kindMethods<C>();
    methods.insert(methods.end(), {{"onTouchBegan", &C::onTouchBegan},
                                   {"onTouchMoved", &C::onTouchMoved},
                                   {"onTouchEnded", &C::onTouchEnded}});
    return methods;
  }

 protected:
  virtual bool claimsTouch(const std::optional<engine::Vec2>&) const { return true; }
  virtual void onTap(runtime::State& state, engine::Vec2 point) = 0;

 private:
  TapTracker tap_;
};

}  // namespace arpg::script::module
