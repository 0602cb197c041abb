#include "parse_command.hpp"

#include <string_view>

#include "runtime/host_log.hpp"
#include "script/utils/host_record.hpp"
#include "script/utils/record_dump.hpp"

namespace {

constexpr std::string_view kDumpPrefix = "[strxxx] ";

}  // namespace

// The text goes through the same reader and the same record dump as in the activity modules, so
// the answer is what they would see: the record in braces, or the reader's failure line.
int parseCommand(const std::string& text, std::ostream& out) {
  arpg::runtime::HostLog log;
  arpg::runtime::TablePtr record = arpg::script::utils::strTotabel(log, text);
  if (!record) {
    // The first line echoes the text; a second one is the failure.
    if (log.lines().size() > 1) {
      out << log.lines()[1] << "\n";
    } else {
      out << "no record: the text is blank\n";
    }
    return 1;
  }
  log.clear();
  arpg::script::utils::dumpRecord(log, record, 1);
  out << "{\n";
  for (std::string_view line : log.lines()) {
    if (line.substr(0, kDumpPrefix.size()) == kDumpPrefix)
      line.remove_prefix(kDumpPrefix.size());
    out << line << "\n";
  }
  out << "}\n";
  return 0;
}
