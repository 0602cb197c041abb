#pragma once

#include <span>
#include <string_view>

#include "runtime/module_registry.hpp"
#include "runtime/table.hpp"

namespace arpg::script::config {

// One data-table module of the config folder: its load path and what builds its table.
struct TableModule {
  std::string_view path;
  runtime::TablePtr (*build)();
};

// Every data-table module, in no particular order.
std::span<const TableModule> tableModules();

// The config folder: one module per data table. Each yields its table (kept in `TableResults`)
// and defines nothing else.
void registerModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::config
