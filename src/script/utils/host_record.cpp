/*
 * Reads server texts into records and notes for each whether it was refused, read or blank. The
 * logging readers and the silent judges share the same parsers and the same heldBy step, so a
 * verdict taken beforehand agrees with the later read. Verdicts are added to the caller's
 * AnswerRead, never assigned, so one that is to describe a single text must start out fresh.
 */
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
  // Unlike the echo, this line goes to the log whether or not anyone listens.
  if (!read.error.empty()) {
    log.write("strTotabel: not a record literal: " + read.error + " at byte " +
              std::to_string(read.offset));
  }
}

// A blank text has no error and no record, so both flags stay false.
AnswerRead heldBy(const runtime::RecordRead& read) {
  return AnswerRead{!read.error.empty(), read.ok()};
}

}  // namespace

runtime::TablePtr strTotabel(runtime::HostLog& log, std::string_view text) {
  AnswerRead held;
  return strTotabel(log, text, held);
}

runtime::TablePtr strTotabel(runtime::HostLog& log, std::string_view text, AnswerRead& held) {
  runtime::RecordRead read = runtime::readRecord(text);
  noteRead(log, text, read);
  held += heldBy(read);
  return read.record;
}

std::vector<runtime::TablePtr> readHostRecordList(runtime::HostLog& log, std::string_view text,
                                                  char separator) {
  AnswerRead held;
  return readHostRecordList(log, text, separator, held);
}

std::vector<runtime::TablePtr> readHostRecordList(runtime::HostLog& log, std::string_view text,
                                                  char separator, AnswerRead& held) {
  std::vector<runtime::TablePtr> records;
  for (ListedRecord& listed : readRecordList(text, separator)) {
    // With ";" as separator, two records joined by ";;" give just those two.
    if (listed.text.empty())
      continue;
    noteRead(log, listed.text, listed.read);
    // Counted before the record is tested, so a refused piece shows in the verdict though it adds
    // nothing to the result.
    held += heldBy(listed.read);
    if (listed.read.record)
      records.push_back(std::move(listed.read.record));
  }
  return records;
}

AnswerRead judgeRecord(std::string_view text) {
  return heldBy(runtime::readRecord(text));
}

AnswerRead judgeRecordList(std::string_view text, char separator) {
  AnswerRead held;
  for (const ListedRecord& listed : readRecordList(text, separator)) {
    // Skips the same empty pieces as readHostRecordList, which keeps the two verdicts equal.
    if (!listed.text.empty())
      held += heldBy(listed.read);
  }
  return held;
}

}  // namespace arpg::script::utils
