/*
 * Walks a record depth first and hands each finished line to a callback, so the same walk serves
 * both the log and a caller that shows the lines itself. The chain of records now being written is
 * the walk's only memory of where it is: its length bounds the nesting, and its members stop a
 * record from being entered inside itself.
 */
#include "script/utils/record_dump.hpp"

#include <string>
#include <vector>

#include "runtime/format.hpp"

namespace arpg::script::utils {

using runtime::Table;
using runtime::Value;

namespace {

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  out += '"';
}

std::string written(const Value& v) {
  if (v.isNumber())
    return runtime::formatExactNumber(v.number());
  if (!v.isText())
    return runtime::toText(v);
  std::string out;
  appendQuoted(out, v.text());
  return out;
}

class Dumper {
 public:
  explicit Dumper(const DumpLine& out) : out_(out) {}

  void dump(const Table& record, std::size_t depth) {
    // The dumped record enters with an empty chain, so records 0 to 32 levels down are written and
    // level 33 is turned back here. The caller has already written the opening brace and still
    // writes the closing one.
    if (open_.size() > kMaxDumpDepth) {
      if (!capped_)
        out_("dumpRecord: records nested deeper than " + std::to_string(kMaxDumpDepth) +
             " levels are not written");
      capped_ = true;
      return;
    }
    open_.push_back(&record);
    record.forEach([&](const Value& key, const Value& value) {
      std::string head = "[" + written(key) + "] = ";
      const Table* inner = value.table().get();
      if (!inner) {
        line(depth, head + written(value) + ",");
        return;
      }
      line(depth, head + "{");
      // Only records still open are passed over, so one held by two sibling keys is written out in
      // full both times.
      if (!isOpen(inner))
        dump(*inner, depth + 1);
      line(depth, "},");
    });
    open_.pop_back();
  }

 private:
  bool isOpen(const Table* t) const {
    for (const Table* o : open_) {
      if (o == t)
        return true;
    }
    return false;
  }
  void line(std::size_t depth, const std::string& text) {
    out_(std::string(4 * depth, ' ') + text);
  }

  const DumpLine& out_;
  bool capped_ = false;
  std::vector<const Table*> open_;
};

}  // namespace

void dumpRecord(runtime::HostLog& log, const runtime::TablePtr& record, std::size_t depth) {
  dumpRecordLines([&log](std::string_view line) { log.write("[strxxx] " + std::string(line)); },
                  record, depth);
}

void dumpRecordLines(const DumpLine& line, const runtime::TablePtr& record, std::size_t depth) {
  if (record)
    Dumper(line).dump(*record, depth);
}

}  // namespace arpg::script::utils
