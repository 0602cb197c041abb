#include "script/platform/ui_api.hpp"

#include <string>

namespace arpg::script::platform {

host::UiHost* uiBridge(runtime::State& state, std::string_view op) {
  host::UiHost* ui = state.global("uiApi").handle().as<host::UiHost>();
  if (!ui)
    state.log().write("uiApi: no UI bridge for " + std::string(op));
  return ui;
}

}  // namespace arpg::script::platform
