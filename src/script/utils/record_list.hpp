#pragma once

#include <string_view>
#include <vector>

#include "runtime/record_reader.hpp"

namespace arpg::script::utils {

// One fragment of a joined record list and what reading it gave.
struct ListedRecord {
  std::string_view text;
  runtime::RecordRead read;
};

// Cuts a joined list of record literals as splitRecordList does (RecordListCutter) and reads every
// fragment as readRecord does, with the same fragments and the same reads, failures included. It
// makes one pass where it can: the end of a record that reads well is where its fragment ends, so a
// list of sound records is never scanned twice.
std::vector<ListedRecord> readRecordList(std::string_view text, char separator,
                                         const runtime::RecordReaderLimits& limits = {});

}  // namespace arpg::script::utils
