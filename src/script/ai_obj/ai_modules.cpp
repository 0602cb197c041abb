#include "script/ai_obj/ai_modules.hpp"

#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_core.hpp"
#include "script/ai_obj/ai_skill.hpp"
#include "script/ai_obj/behaviour_module.hpp"

namespace arpg::script::ai_obj {

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("ai_obj/ai_0", aiApiModule);
  registry.add("ai_obj/ai_00", aiCoreModule);
  registry.add("ai_obj/ai_skill", aiSkillModule);
  // Every other `ai_obj/ai_<id>` is the graph of that AI id under assets/ai/.
  registry.addFamily("ai_obj/ai_", behaviourModule);
}

}  // namespace arpg::script::ai_obj
