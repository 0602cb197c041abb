/*
 * Looks rows up by number, turning a value that is not a table, as for an absent key, into null.
 */
#include "script/config/table_access.hpp"

namespace arpg::script::config {

runtime::TablePtr rowByKey(const runtime::Table& table, double key) {
  runtime::Value row = table.get(key);
  return row.isTable() ? row.table() : nullptr;
}

std::vector<runtime::TablePtr> keyWalk(const runtime::Table& table) {
  return keyWalk(table, [](const runtime::Table&) { return true; });
}

}  // namespace arpg::script::config
