/*
 * Registers the modules of this folder: three under fixed names, then the level files through
 * registerLevelFiles, so one call adds them all.
 */
#include "script/copy/copy_modules.hpp"

#include "script/copy/level_api.hpp"
#include "script/copy/level_file.hpp"
#include "script/copy/main_city.hpp"
#include "script/copy/shared_level.hpp"

namespace arpg::script::copy {

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("copy/copy_0", levelApiModule);
  registry.add("copy/copy_00", sharedLevelModule);
  registry.add("copy/city_1", mainCityModule);
  registerLevelFiles(registry);
}

}  // namespace arpg::script::copy
