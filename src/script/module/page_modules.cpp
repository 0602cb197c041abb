/*
 * Hands the registry four script paths, each paired with the native function behind it. A path
 * must be spelled exactly as scripts require it, or the lookup misses.
 */
#include "script/module/page_modules.hpp"

#include "script/module/daily_get_page.hpp"
#include "script/module/physical_get_page.hpp"
#include "script/module/threshold_page.hpp"

namespace arpg::script::module {

void registerPageModules(runtime::ModuleRegistry& registry) {
  registry.add("script/module/mav_Activity_dailyGet", dailyGetModule);
  registry.add("script/module/mav_Activity_physicalGet", physicalGetModule);
  registry.add("script/module/mav_Activity_accumulate", accumulateModule);
  registry.add("script/module/mav_Activity_getStar", getStarModule);
}

}  // namespace arpg::script::module
