#include "script/modules.hpp"

#include "background/background_modules.hpp"
#include "script/copy/copy_modules.hpp"
#include "script/platform/platform_modules.hpp"
#include "script/xx_global.hpp"

namespace arpg::script {

void registerAllModules(runtime::ModuleRegistry& registry) {
  registerXxGlobal(registry);
  copy::registerModules(registry);
  background::registerModules(registry);
  platform::registerModules(registry);
}

const runtime::ModuleRegistry& allModules() {
  static const runtime::ModuleRegistry registry = [] {
    runtime::ModuleRegistry r;
    registerAllModules(r);
    return r;
  }();
  return registry;
}

}  // namespace arpg::script
