#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "runtime/host_log.hpp"
#include "runtime/table.hpp"

namespace arpg::script::utils {

// Writes a record to the log, one entry a line, each line begun with "[strxxx] " and the entries
// of a record at depth d indented by 4 x d blanks: `["name"] = "text",`, `[1] = 5,`, and a nested
// record as `[key] = {` ... `},`. Numbers are written by formatExactNumber, so that the dump of a
// read record shows the numbers that were read. A record already being written higher up is not
// entered again, so a record that holds itself ends. Nothing is written for a missing record.
// A record nested more than kMaxDumpDepth levels below the dumped one is written as an empty
// `{ },` pair, with one line saying so for the whole dump: deeper host tables are hostile (the
// reader refuses them), and following them would run the stack out.
inline constexpr std::size_t kMaxDumpDepth = 32;
void dumpRecord(runtime::HostLog& log, const runtime::TablePtr& record, std::size_t depth = 0);

// As dumpRecord, but each line goes to `line` as it is made, whole and without the "[strxxx] "
// mark, for a caller that shows the dump itself: the log may drop or cut lines.
using DumpLine = std::function<void(std::string_view)>;
void dumpRecordLines(const DumpLine& line, const runtime::TablePtr& record, std::size_t depth = 0);

}  // namespace arpg::script::utils
