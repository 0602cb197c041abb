/*
 * Ties three module paths to the functions that fill them in; only the last path starts with
 * script/, so the prefixes are not uniform.
 */
#include "script/utils/utils_modules.hpp"

#include "script/utils/activity_utils.hpp"
#include "script/utils/extern_module.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::utils {

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("utils/extern", externModule);
  registry.add("utils/wordtext", wordtextModule);
  registry.add("script/utils/activityUtils", activityUtilsModule);
}

}  // namespace arpg::script::utils
