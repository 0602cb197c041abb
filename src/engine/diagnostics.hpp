#pragma once

#include <functional>
#include <string>

namespace arpg::engine {

// Where the engine writes its one-line diagnostics (the host log, once the script glue has
// wired it). An empty sink drops them.
using Diagnostics = std::function<void(const std::string&)>;

}  // namespace arpg::engine
