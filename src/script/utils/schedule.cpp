/*
 * Turns a script function into an endless timer that the engine runs on a node. The `schedule`
 * global unpacks the arguments, and scheduleOn checks node, callback and delay in that order, so a
 * call with several bad arguments logs only the first and answers no id.
 */
#include "script/utils/schedule.hpp"

#include "runtime/format.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/engine_callback.hpp"

namespace arpg::script::utils {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

ValueList scheduleOn(State& state, const Value& node, const Value& callback, double delay) {
  engine::NodePtr n = platform::nodePtrOf(node);
  if (!n) {
    state.log().write("schedule: the first argument is not a node");
    return {};
  }
  if (!callback.isFunction()) {
    state.log().write("schedule: the callback is not a function");
    return {};
  }
  // Written as a negated comparison so that a NaN delay is refused along with the negative ones; 0
  // passes.
  if (!(delay >= 0)) {
    state.log().write("schedule: the delay " + runtime::toText(Value(delay)) +
                      " is not a number of seconds");
    return {};
  }
  int id = n->runAction(engine::actions::repeatForever(
      engine::actions::seq(engine::actions::delay(delay),
                           engine::actions::call(platform::engineCallback<void(engine::Node&)>(
                               state, "schedule", [fn = callback](State& s, engine::Node& target) {
                                 // The node value is made anew for each call from the target the
                                 // engine hands in, so the closure itself captures only the
                                 // callback.
                                 Value self = platform::nodeValue(s, target.shared_from_this());
                                 s.invoke(fn, {self});
                               })))));
  return Value(id);
}

void defineSchedule(State& state) {
  state.define("schedule", [](State& s, Args a) {
    // The fallback of -1 is a delay that scheduleOn refuses.
    return scheduleOn(s, runtime::arg(a, 0), runtime::arg(a, 1), runtime::arg(a, 2).number(-1));
  });
}

}  // namespace arpg::script::utils
