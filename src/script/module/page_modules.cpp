#include "script/module/page_modules.hpp"

#include "script/module/daily_get_page.hpp"

namespace arpg::script::module {

void registerPageModules(runtime::ModuleRegistry& registry) {
  registry.add("script/module/mav_Activity_dailyGet", dailyGetModule);
}

}  // namespace arpg::script::module
