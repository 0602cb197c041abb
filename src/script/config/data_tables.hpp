#pragma once

#include <initializer_list>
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

// One data table, whatever the type of its rows: the global that the host and the windows find
// it by, the module that yields it, and what its schema does with a file. Its rows are the file
// "config/<global>.records" under the asset root.
class TableForm {
 public:
  TableForm(std::string_view global, std::string_view module) : global_(global), module_(module) {}
  virtual ~TableForm() = default;
  TableForm(const TableForm&) = delete;
  TableForm& operator=(const TableForm&) = delete;

  std::string_view global() const { return global_; }
  std::string_view module() const { return module_; }
  // "config/<global>.records".
  const std::string& file() const { return file_; }

  // The keyed table of a state's rows; none when the file cannot be used.
  virtual runtime::TablePtr keyed(runtime::State& state) const = 0;
  // Reads `text` as the file `file` of this table, away from any state.
  virtual TableCheck check(std::string_view text, std::string_view file) const = 0;

 private:
  std::string_view global_;
  std::string_view module_;
  std::string file_ = "config/" + std::string(global_) + ".records";
};

// The one definition of a data table whose rows are `Row`s: its global, its module and its
// fields, the first being the row's id. The schema takes the global as its record's name, so a
// refused row reads "config/<global>.records: <global>[<n>].<field>: <reason>". The rows are
// loaded once per asset root (content/shared_rows.hpp) and shared; the keyed table is a state's
// own, made from them, since a script may write into what it reads by name.
template <class Row>
class DataTable final : public TableForm {
 public:
  DataTable(std::string_view global, std::string_view module,
            std::initializer_list<content::Field<Row>> fields)
      : TableForm(global, module), schema_(global, fields) {}

  const content::Schema<Row>& schema() const { return schema_; }

  // What the load of the state's rows gave.
  const content::Loaded<Row>& loaded(runtime::State& state) const {
    return content::rowsFor(state, file(), schema_);
  }
  // The typed rows, for the layer's own readers; none when the file cannot be used.
  const content::RowSet<Row>* rows(runtime::State& state) const { return loaded(state).rows.get(); }
  // The row of `id`; none for an id without a row, or when the file cannot be used.
  const Row* row(runtime::State& state, double id) const {
    const content::RowSet<Row>* set = rows(state);
    return set ? set->find(id) : nullptr;
  }
  // A row as the keyed table holds it, for the windows that are built with one.
  runtime::TablePtr record(const Row& row) const { return schema_.write(row); }

  runtime::TablePtr keyed(runtime::State& state) const override {
    const content::RowSet<Row>* set = rows(state);
    return set ? content::keyedTable(*set, schema_) : nullptr;
  }
  TableCheck check(std::string_view text, std::string_view file) const override {
    content::Loaded<Row> read = content::readRows(text, file, schema_);
    return TableCheck{read.ok(), read.ok() ? read.rows->size() : 0, std::move(read.lines)};
  }

 private:
  content::Schema<Row> schema_;
};

// The 21 data tables, in the order in which the start-up binds them.
std::span<const TableForm* const> dataTables();

// The data table whose global is `global`, or none.
const TableForm* dataTable(std::string_view global);

}  // namespace arpg::script::config
