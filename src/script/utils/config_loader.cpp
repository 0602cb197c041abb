#include "script/utils/config_loader.hpp"

#include <string>
#include <vector>

#include "runtime/script_error.hpp"
#include "script/config/table_results.hpp"

namespace arpg::script::utils {

std::span<const BoundTable* const> boundTables() {
  return config::dataTables();
}

void configLoaderModule(runtime::State& state) {
  // Every table is in hand before the first global is bound, so a failed start-up leaves no
  // half of the tables behind.
  std::vector<runtime::TablePtr> tables;
  tables.reserve(boundTables().size());
  for (const BoundTable* bound : boundTables()) {
    if (!state.require(bound->module())) {
      throw runtime::ScriptError("data table module " + std::string(bound->module()) +
                                 " could not be loaded");
    }
    runtime::TablePtr table = config::tableResults(state).find(bound->module());
    if (!table) {
      throw runtime::ScriptError("data table module " + std::string(bound->module()) +
                                 " yielded no table");
    }
    tables.push_back(std::move(table));
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    state.setGlobal(boundTables()[i]->global(), runtime::Value(tables[i]));
  }
}

void registerConfigLoader(runtime::ModuleRegistry& registry) {
  registry.add("utils/config", configLoaderModule);
}

}  // namespace arpg::script::utils
