#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::script::copy {

// The level folder: the level API, the shared level module, the main city and every level.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::copy
