#include "script/utils/record_list.hpp"

#include <cstddef>

#include "script/utils/record_list_cut.hpp"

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
  RecordListCutter cutter(text, separator);
  bool broken = false;
  for (std::size_t from = 0;;) {
    const std::string_view rest = text.substr(from);
    std::size_t end = 0;
    runtime::RecordRead read;
    // Until a fragment is broken, a record that reads well, followed by blanks and a separator
    // or by the end, holds every quote and brace of its fragment where the cut sees them too: the
    // cut is where it stopped. Anything else is cut by the cutter and read again within its
    // fragment, so that a failure says what readRecord says of that fragment; after a broken
    // fragment every fragment is read within its cut, so no read runs past its fragment again.
    if (onePass && !broken)
      read = runtime::readRecordUpTo(rest, separator, end, limits);
    if (!onePass || broken || !read.error.empty()) {
      end = cutter.cut(from) - from;
      read = runtime::readRecord(rest.substr(0, end), limits);
      broken = broken || cutter.settled();
    }
    out.push_back({rest.substr(0, end), std::move(read)});
    if (end == rest.size())
      return out;
    from += end + 1;
  }
}

}  // namespace arpg::script::utils
