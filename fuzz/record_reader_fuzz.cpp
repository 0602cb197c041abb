// The record reader's fuzzing entry: every input must end in a record, a blank or one failure,
// never in a crash, an overflow or a half-built record. The lists joined from records have an
// entry of their own (record_list_fuzz.cpp), so that each input here is one read of one text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/record_reader.hpp"
#include "runtime/table.hpp"

namespace {

void check(bool holds) {
  if (!holds)
    std::abort();
}

// The depth of a record, counting itself; records do not hold themselves here, the reader only
// builds trees.
std::size_t depthOf(const arpg::runtime::Table& t) {
  std::size_t deepest = 0;
  t.forEach([&](const arpg::runtime::Value&, const arpg::runtime::Value& v) {
    if (const auto& inner = v.table()) {
      std::size_t d = depthOf(*inner);
      deepest = d > deepest ? d : deepest;
    }
  });
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  arpg::runtime::RecordReaderLimits limits;
  arpg::runtime::RecordRead read = arpg::runtime::readRecord(text, limits);
  int outcomes = (read.ok() ? 1 : 0) + (read.blank() ? 1 : 0) + (read.error.empty() ? 0 : 1);
  check(outcomes == 1);
  if (!read.error.empty())
    check(read.offset <= text.size());
  if (read.ok())
    check(depthOf(*read.record) <= limits.maxDepth);
  return 0;
}
