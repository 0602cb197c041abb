// The module registry of the hub's pages and the stand-alone windows: every load path under
// script/module/ but ccbNode, activityModle and activityMain.
#pragma once

#include "runtime/module_registry.hpp"

namespace arpg::script::module {

// The hub's pages and the stand-alone windows, each a module of its own under script/module/.
void registerPageModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::module
