#include "script/utils/record_list.hpp"

#include <cstddef>

#include "script/utils/split.hpp"

namespace arpg::script::utils {

namespace {

// A separator that is itself a quote, an escape or a brace changes what a record's own bytes
// mean to the cut, so a read record tells nothing about where the cut falls.
bool cutsInsideRecords(char separator) {
  switch (separator) {
    case '"':
    case '\'':
    case '\\':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<ListedRecord> readRecordList(std::string_view text, char separator,
                                         const runtime::RecordReaderLimits& limits) {
  std::vector<ListedRecord> out;
  const bool onePass = !cutsInsideRecords(separator);
  for (std::size_t from = 0;;) {
    const std::string_view rest = text.substr(from);
    std::size_t end = 0;
    runtime::RecordRead read;
    if (onePass)
      read = runtime::readRecordUpTo(rest, separator, end, limits);
    // A record that reads well, followed by blanks and a separator or by the end, holds every
    // quote and brace of its fragment where the cut sees them too: the cut is where it stopped.
    // Anything else is cut the slow way and read again within its fragment, so that a failure says
    // what readRecord says of that fragment.
    if (!onePass || !read.error.empty()) {
      end = recordListCut(rest, 0, separator);
      read = runtime::readRecord(rest.substr(0, end), limits);
    }
    out.push_back({rest.substr(0, end), std::move(read)});
    if (end == rest.size())
      return out;
    from += end + 1;
  }
}

}  // namespace arpg::script::utils
