#pragma once

#include <string_view>
#include <vector>

#include "runtime/host_log.hpp"
#include "runtime/table.hpp"

namespace arpg::script::utils {

// Reads one host record literal for the activity modules. It logs "_str = " and the text; a
// blank text gives none, silently; a text that is no record literal gives none and one more line
// that says why. The text is only read, never run.
runtime::TablePtr strTotabel(runtime::HostLog& log, std::string_view text);

// Reads a list of host record literals joined by `separator` (";" between records, ":" inside a
// field) in one pass with readRecordList, so that a separator inside a quoted text or inside
// braces never cuts a record. Empty fragments are skipped without a line; every other fragment
// is logged and read as strTotabel does, and only the records that read come out, in text order.
std::vector<runtime::TablePtr> readHostRecordList(runtime::HostLog& log, std::string_view text,
                                                  char separator);

}  // namespace arpg::script::utils
