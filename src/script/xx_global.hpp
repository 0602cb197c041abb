#pragma once

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "script/event_bus.hpp"

namespace arpg::script {

// Registers `xxGlobal`: the event bus, the shared AI store and the geometry helpers.
void registerXxGlobal(runtime::ModuleRegistry& registry);

// The bus of the state (one for its whole life).
EventBus& eventBus(runtime::State& state);

// The body of the global `dispatchEvent` that `xxGlobal` defines: a caller that finds this very
// function under the name may hand its order to the bus straight.
struct DispatchEventCall {
  runtime::ValueList operator()(runtime::State& state, runtime::Args args) const;
};

}  // namespace arpg::script
