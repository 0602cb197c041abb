#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::script {

// Registers every module of the layer under its load path.
void registerAllModules(runtime::ModuleRegistry& registry);

// The registry of every module of the layer, built once.
const runtime::ModuleRegistry& allModules();

}  // namespace arpg::script
