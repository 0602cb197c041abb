#pragma once

#include <string_view>

#include "runtime/host_log.hpp"
#include "runtime/table.hpp"

namespace arpg::script::utils {

// Reads one host record literal for the activity modules. It logs "_str = " and the text; a
// blank text gives none, silently; a text that is no record literal gives none and one more line
// that says why. The text is only read, never run.
runtime::TablePtr strTotabel(runtime::HostLog& log, std::string_view text);

}  // namespace arpg::script::utils
