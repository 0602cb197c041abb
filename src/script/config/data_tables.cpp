/*
 * Gathers the data tables behind their common base, so that code such as `registerModules` can
 * handle them without knowing their row types. The list is the single register: a table left out
 * of it gets no module there and cannot be found by `dataTable`.
 */
#include "script/config/data_tables.hpp"

#include <array>

#include "script/config/catalogue_tables.hpp"
#include "script/config/dungeon_tables.hpp"
#include "script/config/exchange_tables.hpp"
#include "script/config/festival_tables.hpp"
#include "script/config/purchase_tables.hpp"
#include "script/config/tower_tables.hpp"

namespace arpg::script::config {

std::span<const TableForm* const> dataTables() {
  // The size is written out: an extra entry fails to compile, but a missing one leaves a null
  // pointer that the loops over the list would dereference.
  static const std::array<const TableForm*, 21> tables = {
      &signBaseTable(),  &festivalMainTable(), &festival3Table(),   &endlessTowerTable(),
      &expTowerTable(),  &moneyTowerTable(),   &descriptionTable(), &openServiceTable(),
      &alchemyTable(),   &hilarityTable(),     &cardTable(),        &itemTable(),
      &gameDataTable(),  &activityCopyTable(), &payPriceTable(),    &buyGoldCostTable(),
      &caskPrizeTable(), &ateamPrizeTable(),   &goblinPrizeTable(), &sevenDayTable(),
      &weekCardTable(),
  };
  return tables;
}

// Compares whole names, case included: "card_table" finds the card table, while "card", the end of
// its module path, gives null.
const TableForm* dataTable(std::string_view global) {
  for (const TableForm* table : dataTables()) {
    if (table->global() == global)
      return table;
  }
  return nullptr;
}

}  // namespace arpg::script::config
