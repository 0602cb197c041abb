#include "script/ai_obj/ai_modules.hpp"

#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_core.hpp"
#include "script/ai_obj/ai_skill.hpp"

namespace arpg::script::ai_obj {

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("ai_obj/ai_0", aiApiModule);
  registry.add("ai_obj/ai_00", aiCoreModule);
  registry.add("ai_obj/ai_skill", aiSkillModule);
}

}  // namespace arpg::script::ai_obj
