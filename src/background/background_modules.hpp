#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::background {

// The modules of the backgrounds that have set-up hooks, under `background/background/`.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::background
