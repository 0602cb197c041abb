#pragma once

#include <string>
#include <string_view>

#include "runtime/function.hpp"

namespace arpg::script::utils {

// Fills the fields of an interface text or a log format with `args`, in order: %d a whole number
// (truncated toward zero), %02d a whole number of at least two digits with a leading zero, %s a
// value as a log line writes it, %% a percent sign. A %d or %02d given no number writes the value
// as %s would; a field past the last argument writes nil. Any other % stays as it stands.
std::string formatText(std::string_view format, runtime::Args args);

}  // namespace arpg::script::utils
