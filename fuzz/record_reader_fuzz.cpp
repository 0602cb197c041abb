// The reader's fuzzing entry: every input must end in a record, a blank or one failure, never in
// a crash, an overflow or a half-built record. libFuzzer drives it in the clang build; the corpus
// replay runs the same entry over the saved inputs in every build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/record_reader.hpp"
#include "runtime/table.hpp"
#include "script/utils/record_list.hpp"
#include "script/utils/split.hpp"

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

void readOne(std::string_view text) {
  arpg::runtime::RecordReaderLimits limits;
  arpg::runtime::RecordRead read = arpg::runtime::readRecord(text, limits);
  int outcomes = (read.ok() ? 1 : 0) + (read.blank() ? 1 : 0) + (read.error.empty() ? 0 : 1);
  check(outcomes == 1);
  if (!read.error.empty())
    check(read.offset <= text.size());
  if (read.ok())
    check(depthOf(*read.record) <= limits.maxDepth);
}

// Two records alike entry for entry, nested records included.
bool same(const arpg::runtime::Value& a, const arpg::runtime::Value& b) {
  if (!a.isTable() || !b.isTable())
    return a == b;
  const auto ea = a.table()->entries();
  const auto eb = b.table()->entries();
  if (ea.size() != eb.size())
    return false;
  for (std::size_t i = 0; i < ea.size(); ++i) {
    if (!(ea[i].key == eb[i].key) || !same(ea[i].value, eb[i].value))
      return false;
  }
  return true;
}

// The one-pass list reader must give what the cut and the reader give apart.
void readList(std::string_view text, char separator,
              const arpg::runtime::RecordReaderLimits& limits = {}) {
  const auto fragments = arpg::script::utils::splitRecordList(text, separator);
  const auto listed = arpg::script::utils::readRecordList(text, separator, limits);
  check(listed.size() == fragments.size());
  for (std::size_t i = 0; i < fragments.size(); ++i) {
    const arpg::runtime::RecordRead alone = arpg::runtime::readRecord(fragments[i], limits);
    const arpg::runtime::RecordRead& read = listed[i].read;
    check(listed[i].text == fragments[i]);
    check(read.ok() == alone.ok() && read.error == alone.error && read.offset == alone.offset);
    check(same(arpg::runtime::Value(read.record), arpg::runtime::Value(alone.record)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  readOne(text);
  // The host joins records by ";" and lists by ":": the cut must give back every byte, in order,
  // and each fragment must read like any other text.
  for (char separator : {';', ':'}) {
    std::string joined;
    bool first = true;
    for (std::string_view fragment : arpg::script::utils::splitRecordList(text, separator)) {
      if (!first)
        joined += separator;
      first = false;
      joined += fragment;
      if (separator == ';')
        readOne(fragment);
    }
    check(joined == text);
    readList(text, separator);
  }
  // Any separator and any nesting cap: the first byte picks the one, the second the other.
  if (size >= 2) {
    arpg::runtime::RecordReaderLimits limits;
    limits.maxDepth = 1 + data[1] % 32;
    readList(text.substr(2), static_cast<char>(data[0]), limits);
  }
  return 0;
}
