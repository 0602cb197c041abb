#pragma once

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"

namespace arpg::script::formula {

// The body of `formula/calc_attr`: tunes the collector, binds `calc_attr` and defines every
// formula the host calls by name.
void calcAttrModule(runtime::State& state);

// The formula folder.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::formula
