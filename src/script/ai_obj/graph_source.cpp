#include "script/ai_obj/graph_source.hpp"

#include <utility>

#include "content/fault.hpp"
#include "content/loader.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/record_reader.hpp"

namespace arpg::script::ai_obj {

namespace {

// "node <id>: " for a fault whose place is a node of the file (".items[11].command" is at node
// 12 when the eleventh node has id 12): a reader of the line looks nodes up by their id, not by
// their place. Empty when the place is no node, or the node's own id is what is at fault.
std::string nodeOfPlace(const runtime::Table& record, std::string_view where) {
  for (std::string_view list : {std::string_view(".items["), std::string_view(".addItems[")}) {
    if (!where.starts_with(list))
      continue;
    std::size_t close = where.find(']', list.size());
    if (close == std::string_view::npos)
      return {};
    std::size_t position = 0;
    for (char c : where.substr(list.size(), close - list.size())) {
      if (c < '0' || c > '9' || position > 100000000)
        return {};
      position = position * 10 + static_cast<std::size_t>(c - '0');
    }
    const runtime::TablePtr& nodes = record.get(list.substr(1, list.size() - 2)).table();
    if (!nodes || position < 1 || position > nodes->length())
      return {};
    const runtime::TablePtr& node = nodes->array()[position - 1].table();
    if (!node)
      return {};
    runtime::Value id = node->get("id");
    std::optional<int> n = id.isNumber() ? runtime::toInteger<int>(id.number()) : std::nullopt;
    if (!n || *n != id.number())
      return {};
    return "node " + std::to_string(*n) + ": ";
  }
  return {};
}

template <class Row>
void readInto(const runtime::Table& record, std::string_view name,
              const content::Schema<Row>& schema, std::optional<Row>& into, std::string& fault) {
  Row row{};
  content::Fault at;
  if (schema.read(record, row, at)) {
    into = std::move(row);
    return;
  }
  fault = content::fileLine(name, nodeOfPlace(record, at.where) + std::string(schema.record()) +
                                      at.where + ": " + at.reason);
}

}  // namespace

GraphSource readGraphSource(std::string_view text, std::string_view file) {
  GraphSource out;
  runtime::RecordRead read =
      runtime::readRecord(text, runtime::RecordReaderLimits{content::kContentMaxDepth});
  if (!read.ok()) {
    // The content reader's line, with its place.
    content::LoadedRecord<GraphFile> none = content::readRecordFile(text, file, graphSchema());
    out.fault = none.lines.empty() ? content::fileLine(file, "cannot be read") : none.lines.front();
    return out;
  }
  if (!read.record->get("variantOf").isNil()) {
    readInto(*read.record, file, graphVariantSchema(), out.variant, out.fault);
  } else {
    readInto(*read.record, file, graphSchema(), out.graph, out.fault);
  }
  return out;
}

}  // namespace arpg::script::ai_obj
