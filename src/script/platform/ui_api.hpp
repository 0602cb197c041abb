#pragma once

#include <string_view>

#include "runtime/state.hpp"

namespace arpg::script::platform {

// Calls the operation `op` of the UI bridge held in the global `uiApi`, as uiApi:op(args...).
// A bridge that lacks the operation is one log line.
runtime::ValueList callUiApi(runtime::State& state, std::string_view op,
                             std::initializer_list<runtime::Value> args);

}  // namespace arpg::script::platform
