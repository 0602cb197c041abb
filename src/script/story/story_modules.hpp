#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::script::story {

// The story folder: the story base and every dialogue.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::story
