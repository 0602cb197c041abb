#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::script::buff {

// The buff folder: the buff API and every scripted buff.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::buff
