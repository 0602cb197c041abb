/*
 * Registers the buff API and the super armour buff under the paths their own code unloads and
 * requires.
 */
#include "script/buff/buff_modules.hpp"

#include "script/buff/buff_api.hpp"
#include "script/buff/super_armour.hpp"

namespace arpg::script::buff {

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("buff/buff_0", buffApiModule);
  registry.add("buff/buff_10100", superArmourModule);
}

}  // namespace arpg::script::buff
