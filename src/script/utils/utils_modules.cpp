#include "script/utils/utils_modules.hpp"

#include "script/utils/extern_module.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::utils {

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("utils/extern", externModule);
  registry.add("utils/wordtext", wordtextModule);
}

}  // namespace arpg::script::utils
