#pragma once

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"

namespace arpg::script::platform {

// `platform/log_util`: the engine's formatted-log function `logFormat(format, ...)`, which fills
// the format's fields with the arguments and writes one line to the host's log.
void logUtilModule(runtime::State& state);

}  // namespace arpg::script::platform
