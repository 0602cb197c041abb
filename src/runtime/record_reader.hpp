#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/table.hpp"

namespace arpg::runtime {

// Reads one record literal (the host's data form): a braced list of named and positional items
// whose values are numbers, quoted texts or nested braced records. The text is data: it is read,
// never run, and nothing in it can reach a name, a path or a function of the layer.
//
// Bounds that keep hostile input harmless: nesting deeper than `maxDepth` braces is rejected
// before it can exhaust the stack, and a whole number that a double cannot hold exactly is
// rejected instead of being rounded into another id.
struct RecordReaderLimits {
  std::size_t maxDepth = 32;
};

struct RecordRead {
  // The record, or none: for a blank text and for a failure.
  TablePtr record;
  // Why the text is no record literal; empty on success and for a blank text.
  std::string error;
  // Byte offset of the failure in the text.
  std::size_t offset = 0;

  bool ok() const { return record != nullptr; }
  bool blank() const { return !record && error.empty(); }
};

// A failure drops the whole text: no partly built record comes out.
RecordRead readRecord(std::string_view text, const RecordReaderLimits& limits = {});

// As readRecord, for the literal at the start of a joined list: the text runs up to the first
// `stop` outside the record (or to its end), and `end` tells where that is. Anything but blanks
// between the record and the stop is a failure, as text after the record is for readRecord.
// After a failure `end` tells nothing: where the fragment ends is then for the list's cut to say.
RecordRead readRecordUpTo(std::string_view text, char stop, std::size_t& end,
                          const RecordReaderLimits& limits = {});

}  // namespace arpg::runtime
