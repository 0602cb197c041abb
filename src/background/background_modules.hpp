#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::background {

// The modules of the backgrounds that have set-up hooks, under `background/background/`: one a
// row of the backgrounds' file (content/background_rows.hpp).
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::background
