#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::script::ai_obj {

// Registers the AI core modules: `ai_obj/ai_0`, `ai_obj/ai_00` and `ai_obj/ai_skill`.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::ai_obj
