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

// What a server text held, as far as a refresh cares: a literal that the parser refused, and a
// literal that read. A blank text or piece holds neither: it stands for no record.
struct AnswerRead {
  bool refused = false;
  bool read = false;

  // An answer that brought refused literals and nothing that read is skipped whole: a window
  // redrawn for it would show the stored records as if the server had confirmed them.
  bool refreshes() const { return read || !refused; }
  AnswerRead& operator+=(const AnswerRead& other) {
    refused = refused || other.refused;
    read = read || other.read;
    return *this;
  }
};

// As strTotabel, and what the text held.
runtime::TablePtr strTotabel(runtime::HostLog& log, std::string_view text, AnswerRead& held);

// Reads a list of host record literals joined by `separator` (";" between records, ":" inside a
// field) in one pass with readRecordList, so that a separator inside a quoted text or inside
// braces never cuts a record. Empty fragments are skipped without a line; every other fragment
// is logged and read as strTotabel does, and only the records that read come out, in text order.
std::vector<runtime::TablePtr> readHostRecordList(runtime::HostLog& log, std::string_view text,
                                                  char separator);

// As readHostRecordList, and what the list held.
std::vector<runtime::TablePtr> readHostRecordList(runtime::HostLog& log, std::string_view text,
                                                  char separator, AnswerRead& held);

// What a text, or a list joined by `separator`, holds, found without a line: for an entry point
// that hands the text on to a reader that logs, and must know beforehand whether to refresh.
AnswerRead judgeRecord(std::string_view text);
AnswerRead judgeRecordList(std::string_view text, char separator);

}  // namespace arpg::script::utils
