/*
 * Stores one table per path; keeping a second under the same path replaces the first, and find
 * never adds one.
 */
#include "script/config/table_results.hpp"

namespace arpg::script::config {

void TableResults::keep(std::string_view path, runtime::TablePtr table) {
  tables_.insert_or_assign(std::string(path), std::move(table));
}

runtime::TablePtr TableResults::find(std::string_view path) const {
  auto it = tables_.find(path);
  return it == tables_.end() ? nullptr : it->second;
}

}  // namespace arpg::script::config
