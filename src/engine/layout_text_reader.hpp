#pragma once

#include <string>
#include <string_view>

#include "runtime/table.hpp"

namespace arpg::engine {

// A minimal reader of the record literal form, enough for the layout files: braced records of
// name = value pairs and positional items separated by "," or ";", numbers, double-quoted
// texts (\" \\ \n \t escapes) and nested records, at most 32 deep. It evaluates nothing.
// It stands in until the shared reader of host records is available to the engine; the
// loader takes whichever reader it is given (LayoutLoader::setReader).
runtime::TablePtr readLayoutRecord(std::string_view text, std::string& error);

}  // namespace arpg::engine
