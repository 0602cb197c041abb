#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::script::config {

// The config folder: one module per data table. Each yields its table (kept in `TableResults`)
// and defines nothing else.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::config
