#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::script::platform {

// The engine's platform modules of the start-up load list (engine glue, the formatted-log
// function, the screen rectangle, layout-file reader, rich-text label), the window base class
// script/module/ccbNode and the load list's second name script/global.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::platform
