#include "parse_command.hpp"

#include <string_view>

#include "runtime/host_log.hpp"
#include "script/utils/host_record.hpp"
#include "script/utils/record_dump.hpp"

// The text goes through the same reader and the same record dump as in the activity modules, so
// the answer is what they would see: the record in braces, or the reader's failure line. The
// dump is printed as it is made, not through the log, which keeps only so many lines.
int parseCommand(const std::string& text, std::ostream& out, std::ostream& err) {
  arpg::runtime::HostLog log;
  arpg::runtime::TablePtr record = arpg::script::utils::strTotabel(log, text);
  if (!record) {
    // The first line echoes the text; a second one is the failure.
    if (log.lines().size() > 1) {
      err << log.lines()[1] << "\n";
    } else {
      err << "no record: the text is blank\n";
    }
    return 1;
  }
  out << "{\n";
  arpg::script::utils::dumpRecordLines([&out](std::string_view line) { out << line << "\n"; },
                                       record, 1);
  out << "}\n";
  return 0;
}
