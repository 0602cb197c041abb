#pragma once

#include <span>
#include <string_view>

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "script/config/data_tables.hpp"

namespace arpg::script::utils {

// A data table as the start-up binds it: the global that readers find it by and the module
// that yields it (the one list of the tables, script/config/data_tables.hpp).
using BoundTable = config::TableForm;

// The 21 data tables in the order in which `utils/config` binds them.
std::span<const BoundTable* const> boundTables();

// `utils/config`: loads every table module once and binds each one's table to its global. A
// module that cannot be loaded, or yields no table, stops the load and binds nothing.
void configLoaderModule(runtime::State& state);

void registerConfigLoader(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::utils
