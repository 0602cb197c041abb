// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/function.hpp"
#include "runtime/state.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::module {

// A refresh of a window as the layer's own code calls it (the hub's answer table, the entry
// points): the window and the arguments after it. Each window module that offers one exports it
// under a name of its own, so that a caller that misspells it does not build.
using WindowRefresh = void (*)(runtime::State&, const runtime::Value& window, runtime::Args);

// Runs `refresh` of the window's controller when a class of this layer made the window. A window
// that a foreign script's class made (a class global replaced, a test's stand-in) has no such
// controller and gets its method `method` by name, which writes one line when it has none.
template <class C>
void refreshWindow(runtime::State& state, const runtime::Value& window, std::string_view method,
                   runtime::ValueList (C::*refresh)(runtime::State&, runtime::Args),
                   runtime::Args args) {
  if (std::shared_ptr<C> controller = platform::controllerAs<C>(window)) {
    ((*controller).*refresh)(state, args);
    return;
  }
  platform::callMethod(state, window, method, args);
}

}  // namespace arpg::script::module
