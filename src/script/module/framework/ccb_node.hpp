// Load path script/module/ccbNode.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/ccbNode: the window base class `ccbNode`.
void ccbNodeModule(runtime::State& state);

// Routes the presses of a control button to the window's `OnButton`, as the window's method
// `registerControlEvent`(button) does, for a window of the layer's own that registers its buttons.
void bindControlEvent(runtime::State& state, const runtime::Value& window,
                      const runtime::Value& button);

// Stores a window class in the layout loader's registry of controllers under its `__cname`,
// so that a layout file can name the class that drives it. Every class derived from ccbNode
// calls this once it is made.
void registerLayoutController(runtime::State& state, const runtime::Value& cls);

}  // namespace arpg::script::module
