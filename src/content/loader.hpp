#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_file.hpp"
#include "content/fault.hpp"
#include "content/row_set.hpp"
#include "content/schema.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/record_reader.hpp"
#include "runtime/table.hpp"
#include "runtime/text_place.hpp"

namespace arpg::content {

// What one load of a content file gave: the rows that are sound, and one line for each record
// that was refused. A file that cannot be used at all gives no rows and one line.
template <class Row>
struct Loaded {
  std::shared_ptr<const RowSet<Row>> rows;
  std::vector<std::string> lines;

  bool ok() const { return rows != nullptr; }
};

// Nesting that a content file may use: the list, its records and two levels of nested lists.
inline constexpr std::size_t kContentMaxDepth = 8;

// Reads the text of a content file: one braced list of records in the record literal form
// (runtime/record_reader.hpp), `{ { id = 1, ... }, { id = 2, ... } }`. Each record becomes a
// typed row of `schema`; a record that the schema refuses, or whose id is already taken, is
// left out with one line "<file>: <record>[<n>].<field>: <reason>", and the rest load. `check`
// sees each record that the schema let through and answers its fault, if any (a fault with an
// empty reason is none): the rules that hold between the fields of one record.
template <class Row, class Check>
Loaded<Row> readRows(std::string_view text, std::string_view file, const Schema<Row>& schema,
                     Check check) {
  Loaded<Row> out;
  runtime::RecordRead read =
      runtime::readRecord(text, runtime::RecordReaderLimits{kContentMaxDepth});
  if (read.blank()) {
    out.lines.push_back(fileLine(file, "the file is empty"));
    return out;
  }
  if (!read.ok()) {
    out.lines.push_back(fileLine(
        file, "not a record list: " + read.error + " at " + runtime::textPlace(text, read.offset)));
    return out;
  }
  auto rows = std::make_shared<RowSet<Row>>();
  const runtime::Table& list = *read.record;
  list.forEach([&](const runtime::Value& key, const runtime::Value&) {
    if (key.isText()) {
      out.lines.push_back(fileLine(
          file, std::string(key.text()) + ": the list holds records by place, not by name"));
    }
  });
  for (std::size_t i = 0; i < list.length(); ++i) {
    std::size_t position = i + 1;
    const runtime::TablePtr& record = list.array()[i].table();
    Row row{};
    Fault fault;
    if (!record) {
      fault.reason = "is not a record";
    } else if (record->get(schema.id().name()).isNil()) {
      fault = Fault{"." + std::string(schema.id().name()), "is missing"};
    } else if (schema.read(*record, row, fault) && (fault = check(row)).reason.empty()) {
      runtime::Value id = schema.id().write(row);
      if (rows->add(id.number(), std::move(row)))
        continue;
      fault = Fault{"." + std::string(schema.id().name()),
                    "duplicate id " + runtime::toText(id) + "; the first row keeps it"};
    }
    out.lines.push_back(faultLine(file, schema.record(), position, fault));
  }
  out.rows = std::move(rows);
  return out;
}

// As readRows with a check, for records whose fields hold no rules between them.
template <class Row>
Loaded<Row> readRows(std::string_view text, std::string_view file, const Schema<Row>& schema) {
  return readRows(text, file, schema, [](const Row&) { return Fault{}; });
}

// What one load of a list of named records gave: the sound records in file order, and one line
// for each record refused. A file that cannot be used at all gives no records and one line.
template <class Row>
struct LoadedList {
  std::shared_ptr<const std::vector<Row>> rows;
  std::vector<std::string> lines;

  bool ok() const { return rows != nullptr; }
};

// Reads the text of a list of records whose first field is a name, a text that no two records
// share (settings and interface texts, each the global of its name): as readRows, but the
// records are kept in file order and found by name. `check` sees each record that the schema
// let through and answers its fault, if any (a fault with an empty reason is none): the rules
// that hold between the fields of one record.
template <class Row, class Check>
LoadedList<Row> readNamedList(std::string_view text, std::string_view file,
                              const Schema<Row>& schema, Check check) {
  LoadedList<Row> out;
  runtime::RecordRead read =
      runtime::readRecord(text, runtime::RecordReaderLimits{kContentMaxDepth});
  if (read.blank()) {
    out.lines.push_back(fileLine(file, "the file is empty"));
    return out;
  }
  if (!read.ok()) {
    out.lines.push_back(fileLine(
        file, "not a record list: " + read.error + " at offset " + std::to_string(read.offset)));
    return out;
  }
  auto rows = std::make_shared<std::vector<Row>>();
  std::set<std::string, std::less<>> names;
  const runtime::Table& list = *read.record;
  list.forEach([&](const runtime::Value& key, const runtime::Value&) {
    if (key.isText()) {
      out.lines.push_back(fileLine(
          file, std::string(key.text()) + ": the list holds records by place, not by name"));
    }
  });
  const std::string idName(schema.id().name());
  for (std::size_t i = 0; i < list.length(); ++i) {
    const runtime::TablePtr& record = list.array()[i].table();
    Row row{};
    Fault fault;
    if (!record) {
      fault.reason = "is not a record";
    } else if (record->get(idName).isNil()) {
      fault = Fault{"." + idName, "is missing"};
    } else if (schema.read(*record, row, fault) && (fault = check(row)).reason.empty()) {
      std::string name = runtime::toText(schema.id().write(row));
      if (names.insert(name).second) {
        rows->push_back(std::move(row));
        continue;
      }
      fault = Fault{"." + idName, "duplicate name \"" + name + "\"; the first row keeps it"};
    }
    out.lines.push_back(faultLine(file, schema.record(), i + 1, fault));
  }
  out.rows = std::move(rows);
  return out;
}

// Reads `file` under the asset root and hands its text to `read`; a file that cannot be used
// gives an empty answer with its one line.
template <class Out, class Read>
Out readUnderRoot(const runtime::AssetRoot& root, std::string_view file, Read read) {
  std::string line;
  std::optional<std::string> text = readContentFile(root, file, line);
  if (!text) {
    Out out;
    out.lines.push_back(std::move(line));
    return out;
  }
  return read(*text);
}

// As readRows, for `file` under the asset root ("config/item_table.records").
template <class Row>
Loaded<Row> loadRows(const runtime::AssetRoot& root, std::string_view file,
                     const Schema<Row>& schema) {
  return readUnderRoot<Loaded<Row>>(
      root, file, [&](std::string_view text) { return readRows(text, file, schema); });
}

// What one load of a file that holds a single record gave (a level, a behaviour graph): the row
// when the record is sound, else none and one line; a file that cannot be used gives one line.
template <class Row>
struct LoadedRecord {
  std::optional<Row> row;
  std::vector<std::string> lines;
};

// Reads the text of a file that is one record of `schema`; a fault anywhere in it refuses the
// record with one line "<file>: <record>.<field>: <reason>".
// Records that nest deeper than the data tables (a level's waves, checks and spawns) pass their
// own `maxDepth`.
template <class Row>
LoadedRecord<Row> readRecordFile(std::string_view text, std::string_view file,
                                 const Schema<Row>& schema,
                                 std::size_t maxDepth = kContentMaxDepth) {
  LoadedRecord<Row> out;
  runtime::RecordRead read = runtime::readRecord(text, runtime::RecordReaderLimits{maxDepth});
  if (read.blank()) {
    out.lines.push_back(fileLine(file, "the file is empty"));
    return out;
  }
  if (!read.ok()) {
    out.lines.push_back(fileLine(
        file, "not a record: " + read.error + " at " + runtime::textPlace(text, read.offset)));
    return out;
  }
  Row row{};
  Fault fault;
  if (!schema.read(*read.record, row, fault)) {
    out.lines.push_back(
        fileLine(file, std::string(schema.record()) + fault.where + ": " + fault.reason));
    return out;
  }
  out.row = std::move(row);
  return out;
}

// The keyed table of a set, as the host and the windows read it by name: one record per row
// under its id, in file order, with the fields in schema order.
template <class Row>
runtime::TablePtr keyedTable(const RowSet<Row>& rows, const Schema<Row>& schema) {
  runtime::TablePtr table = runtime::Table::make();
  for (const Row& row : rows.rows())
    table->set(schema.id().write(row), runtime::Value(schema.write(row)));
  return table;
}

}  // namespace arpg::content
