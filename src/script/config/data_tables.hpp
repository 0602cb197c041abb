#pragma once

#include <span>
#include <string>
#include <string_view>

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

// One data table: the global that the host and the windows find it by, the module that yields
// it, and what makes that module's keyed table for a state (none when its file cannot be used).
// Its rows are the file "config/<global>.records" under the asset root.
struct DataTable {
  std::string_view global;
  std::string_view module;
  runtime::TablePtr (*build)(runtime::State& state);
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

}  // namespace arpg::script::config
