#pragma once

#include <memory>
#include <string_view>

#include "engine/director.hpp"
#include "runtime/function.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"

namespace arpg::script::platform {

// The engine stand-in of a state, its diagnostics going to the state's host log.
engine::Director& engineOf(runtime::State& state);

// A node as the scripts see it: the node's own record, which carries the members of its class
// (a window's methods and fields) and refers back to the node. The node owns the record; once
// the node is gone the record no longer reaches it. A node handed out here is kept alive until
// the next step of the clock, so that the host can place it first.
runtime::Value nodeValue(runtime::State& state, const engine::NodePtr& node);
// The node of a node record, or none (not a node record, or its node is gone).
engine::Node* nodeOf(const runtime::Value& v);
engine::NodePtr nodePtrOf(const runtime::Value& v);

// The typed C++ side of a window: kept with the node's record and dropped when the node goes,
// so that nothing reaches it through a window that is gone.
struct NodeController {
  virtual ~NodeController() = default;
};
// Keeps `controller` with the node of `window` (replacing one kept before); nothing when
// `window` is no node record.
void setController(const runtime::Value& window, std::shared_ptr<NodeController> controller);
// The controller kept with the node of `window`, when it is one of type T; none otherwise and
// once the node is gone. The caller holds it for the length of its call.
std::shared_ptr<NodeController> controllerOf(const runtime::Value& window);
template <class T>
std::shared_ptr<T> controllerAs(const runtime::Value& window) {
  return std::dynamic_pointer_cast<T>(controllerOf(window));
}

// Calls self[name](self, args...), for a method that the host or a foreign script can call or
// replace; the layer's own code calls its own code directly. A missing method calls nothing,
// answers nothing and writes one log line naming the class (`__cname`) and the method.
runtime::ValueList callMethod(runtime::State& state, const runtime::Value& self,
                              std::string_view name, runtime::Args args);
runtime::ValueList callMethod(runtime::State& state, const runtime::Value& self,
                              std::string_view name, std::initializer_list<runtime::Value> args);

// Every callback the layer hands the engine is made by engineCallback
// (script/platform/engine_callback.hpp), which guards it.

// A touch as the scripts see it: {x, y, startX, startY, id}, in world coordinates.
runtime::Value touchValue(const engine::Touch& t);

}  // namespace arpg::script::platform
