#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/field.hpp"
#include "content/loader.hpp"
#include "content/schema.hpp"
#include "content/shared_rows.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"

namespace arpg::script::config {

// A field that holds a whole number in some rows and a text in others (`TIME1` of the
// catalogue, `Types` of the seven-day days, `unlockMode` of the dungeons).
using NumberOrText = content::NumberOrText;

// What reading a text as a data table's file gives: whether it is a list of records at all, the
// rows that load, and one line for the text or for each record refused.
struct TableCheck {
  bool loaded = false;
  std::size_t rows = 0;
  std::vector<std::string> lines;
};

// What the schema of a data table does, whatever the type of its rows.
class TableForm {
 public:
  virtual ~TableForm() = default;
  // The keyed table of a state's rows of `global`; none when the file cannot be used.
  virtual runtime::TablePtr keyed(runtime::State& state, std::string_view global) const = 0;
  // Reads `text` as the file `file` of this table, away from any state.
  virtual TableCheck check(std::string_view text, std::string_view file) const = 0;
};

// One data table: the global that the host and the windows find it by, the module that yields
// it, and its form. Its rows are the file "config/<global>.records" under the asset root.
struct DataTable {
  std::string_view global;
  std::string_view module;
  const TableForm& (*form)();
};

// The 21 data tables, in the order in which the start-up binds them.
std::span<const DataTable> dataTables();

// "config/<global>.records".
std::string dataTableFile(std::string_view global);

// The typed rows of the data table `global`, loaded once per asset root (content/shared_rows.hpp).
template <class Row>
const content::Loaded<Row>& tableRows(runtime::State& state, std::string_view global,
                                      const content::Schema<Row>& schema) {
  return content::rowsFor(state, dataTableFile(global), schema);
}

// The keyed table that the module of `global` yields: a state's own table, made from the shared
// rows, since a script may write into what it reads by name.
template <class Row>
runtime::TablePtr keyedRows(runtime::State& state, std::string_view global,
                            const content::Schema<Row>& schema) {
  const content::Loaded<Row>& loaded = tableRows(state, global, schema);
  return loaded.rows ? content::keyedTable(*loaded.rows, schema) : nullptr;
}

// The form of a table whose rows are `Row`s of `schema` (which must outlive the form).
template <class Row>
class SchemaForm : public TableForm {
 public:
  explicit SchemaForm(const content::Schema<Row>& schema) : schema_(schema) {}

  runtime::TablePtr keyed(runtime::State& state, std::string_view global) const override {
    return keyedRows(state, global, schema_);
  }
  TableCheck check(std::string_view text, std::string_view file) const override {
    content::Loaded<Row> loaded = content::readRows(text, file, schema_);
    return TableCheck{loaded.ok(), loaded.ok() ? loaded.rows->size() : 0, std::move(loaded.lines)};
  }

 private:
  const content::Schema<Row>& schema_;
};

}  // namespace arpg::script::config
