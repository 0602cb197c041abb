#include "script/config/config_modules.hpp"

#include <string>

#include "runtime/state.hpp"
#include "script/config/data_tables.hpp"
#include "script/config/table_results.hpp"

namespace arpg::script::config {

void registerModules(runtime::ModuleRegistry& registry) {
  for (const TableForm* table : dataTables()) {
    registry.add(std::string(table->module()), [table](runtime::State& state) {
      // A table whose file cannot be used yields nothing; its load has said why.
      if (runtime::TablePtr keyed = table->keyed(state))
        tableResults(state).keep(table->module(), std::move(keyed));
    });
  }
}

}  // namespace arpg::script::config
