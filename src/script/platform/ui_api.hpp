#pragma once

#include <optional>
#include <string_view>

#include "host/ui_host.hpp"
#include "runtime/state.hpp"

namespace arpg::script::platform {

// The UI bridge that start-up bound to the global `uiApi` (a handle of host::UiHost). When
// `uiApi` holds no bridge, answers none and writes one line naming the operation `op` that
// needed it, so that the caller skips that call.
host::UiHost* uiBridge(runtime::State& state, std::string_view op);

// The answer of one of the bridge's numeric read-outs (a balance, a level, a count, a server time)
// as the whole number it stands for, through the one checked conversion: cut toward zero, or
// none, with the conversion's one log line naming the read-out, for NaN, the infinities and
// numbers beyond ±2^63. The caller takes none as "no answer" and goes on without it.
std::optional<double> wholeReadout(runtime::State& state, std::string_view readout, double answer);

}  // namespace arpg::script::platform
