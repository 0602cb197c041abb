#include "script/utils/host_record.hpp"

#include <string>

#include "runtime/record_reader.hpp"
#include "script/utils/record_list.hpp"

namespace arpg::script::utils {

namespace {

// The lines strTotabel writes for a text it has read.
void noteRead(runtime::HostLog& log, std::string_view text, const runtime::RecordRead& read) {
  // The echo of a whole server text is made only for a listener; the log cuts what is too long.
  if (log.listening())
    log.write("_str = " + std::string(text));
  if (!read.error.empty()) {
    log.write("strTotabel: not a record literal: " + read.error + " at byte " +
              std::to_string(read.offset));
  }
}

}  // namespace

runtime::TablePtr strTotabel(runtime::HostLog& log, std::string_view text) {
  runtime::RecordRead read = runtime::readRecord(text);
  noteRead(log, text, read);
  return read.record;
}

std::vector<runtime::TablePtr> readHostRecordList(runtime::HostLog& log, std::string_view text,
                                                  char separator) {
  std::vector<runtime::TablePtr> records;
  for (ListedRecord& listed : readRecordList(text, separator)) {
    if (listed.text.empty())
      continue;
    noteRead(log, listed.text, listed.read);
    if (listed.read.record)
      records.push_back(std::move(listed.read.record));
  }
  return records;
}

}  // namespace arpg::script::utils
