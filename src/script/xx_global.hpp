#pragma once

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "script/event_bus.hpp"

namespace arpg::script {

// Registers `xxGlobal`: the event bus, the shared AI store and the geometry helpers.
void registerXxGlobal(runtime::ModuleRegistry& registry);

// The bus of the state (one for its whole life).
EventBus& eventBus(runtime::State& state);

}  // namespace arpg::script
