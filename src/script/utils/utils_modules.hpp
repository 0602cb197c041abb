#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::script::utils {

// The utilities folder: `utils/extern` and `utils/wordtext`.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::utils
