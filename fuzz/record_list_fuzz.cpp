// The record list's fuzzing entry: the host joins records by ";" and lists by ":", and the cut of
// such a text must give back every byte, the one-pass list reader must read what the cut and the
// record reader read apart, and a list of sound records must read as exactly those records
// whatever a broken one among them holds. libFuzzer drives it in the clang build; the corpus
// replay runs the same entry over the saved inputs in every build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

// A literal {id=n,name="..."} with the name escaped as the server escapes it.
std::string literal(std::size_t id, std::string_view name) {
  std::string out = "{id=" + std::to_string(id) + ",name=\"";
  for (char c : name) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"}";
}

// The names of the records of `text` that read well, in order.
std::vector<std::string> namesRead(std::string_view text, char separator, std::size_t fragments) {
  const auto listed = arpg::script::utils::readRecordList(text, separator);
  check(listed.size() == fragments);
  std::vector<std::string> names;
  for (const auto& l : listed) {
    if (l.read.ok())
      names.emplace_back(l.read.record->get("name").text());
  }
  return names;
}

// The input's lines as player names: a list of sound literals reads as exactly those literals
// whatever the names hold, and a broken fragment put among them loses itself alone.
void soundLists(std::string_view text, std::size_t at) {
  std::vector<std::string> names;
  for (std::string_view line : arpg::script::utils::splitString(text, "\n")) {
    if (names.size() == 8)
      break;
    names.emplace_back(line);
  }
  bool singleQuotes = false;
  for (const std::string& name : names)
    singleQuotes = singleQuotes || name.find('\'') != std::string::npos;
  for (char separator : {';', ':'}) {
    std::vector<std::string> literals;
    for (std::size_t i = 0; i < names.size(); ++i)
      literals.push_back(literal(i + 1, names[i]));
    auto join = [separator](const std::vector<std::string>& parts) {
      std::string joined;
      for (std::size_t i = 0; i < parts.size(); ++i)
        joined += (i == 0 ? std::string() : std::string(1, separator)) + parts[i];
      return joined;
    };
    check(namesRead(join(literals), separator, literals.size()) == names);
    for (const char* broken : {"{id=0,team=2", "{id=0,x={", "{id=0,n='ab"}) {
      if (singleQuotes && std::string_view(broken).find('\'') != std::string_view::npos)
        continue;
      std::vector<std::string> withBroken = literals;
      withBroken.insert(
          withBroken.begin() + static_cast<std::ptrdiff_t>(at % (literals.size() + 1)), broken);
      const std::string joined = join(withBroken);
      check(namesRead(joined, separator, withBroken.size()) == names);
      readList(joined, separator);
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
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
  soundLists(text, size);
  return 0;
}
