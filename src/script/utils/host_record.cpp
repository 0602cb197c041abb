#include "script/utils/host_record.hpp"

#include <string>

#include "runtime/record_reader.hpp"

namespace arpg::script::utils {

runtime::TablePtr strTotabel(runtime::HostLog& log, std::string_view text) {
  // The echo of a whole server text is made only for a listener; the log cuts what is too long.
  if (log.listening())
    log.write("_str = " + std::string(text));
  runtime::RecordRead read = runtime::readRecord(text);
  if (!read.error.empty()) {
    log.write("strTotabel: not a record literal: " + read.error + " at byte " +
              std::to_string(read.offset));
  }
  return read.record;
}

}  // namespace arpg::script::utils
