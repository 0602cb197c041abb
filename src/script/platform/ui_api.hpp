#pragma once

#include <string_view>

#include "host/ui_host.hpp"
#include "runtime/state.hpp"

namespace arpg::script::platform {

// The UI bridge that start-up bound to the global `uiApi` (a handle of host::UiHost). When
// `uiApi` holds no bridge, answers none and writes one line naming the operation `op` that
// needed it, so that the caller skips that call.
host::UiHost* uiBridge(runtime::State& state, std::string_view op);

}  // namespace arpg::script::platform
