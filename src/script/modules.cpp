/*
 * Gathers the modules of the script layer in one registry by handing the same registry to each
 * part's own registration function in turn. allModules builds it on first use, and its callers
 * share that one object.
 */
#include "script/modules.hpp"

#include "background/background_modules.hpp"
#include "script/ai_obj/ai_modules.hpp"
#include "script/buff/buff_modules.hpp"
#include "script/config/config_modules.hpp"
#include "script/copy/copy_modules.hpp"
#include "script/formula/calc_attr.hpp"
#include "script/module/framework/page_modules.hpp"
#include "script/platform/platform_modules.hpp"
#include "script/startup.hpp"
#include "script/story/story_modules.hpp"
#include "script/utils/config_loader.hpp"
#include "script/utils/utils_modules.hpp"
#include "script/xx_global.hpp"

namespace arpg::script {

void registerAllModules(runtime::ModuleRegistry& registry) {
  registerXxGlobal(registry);
  copy::registerModules(registry);
  background::registerModules(registry);
  buff::registerModules(registry);
  story::registerModules(registry);
  formula::registerModules(registry);
  utils::registerConfigLoader(registry);
  config::registerModules(registry);
  ai_obj::registerModules(registry);
  registerStartupModules(registry);
  platform::registerModules(registry);
  module::registerPageModules(registry);
  utils::registerModules(registry);
}

const runtime::ModuleRegistry& allModules() {
  // A function-local static is initialised once, even when several threads ask for it first at the
  // same time, and the reference stays valid until the program's statics are destroyed.
  static const runtime::ModuleRegistry registry = [] {
    runtime::ModuleRegistry r;
    registerAllModules(r);
    return r;
  }();
  return registry;
}

}  // namespace arpg::script
