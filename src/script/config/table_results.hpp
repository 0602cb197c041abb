#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/state.hpp"
#include "runtime/table.hpp"

namespace arpg::script::config {

// What each data-table module yields, kept under the module's load path for as long as the
// state lives, the way the host's module loader keeps a module's result beside its entry in the
// table of loaded modules: a module that is not run again still has its table.
class TableResults {
 public:
  void keep(std::string_view path, runtime::TablePtr table);
  // The table that the module at `path` yielded, or null when it has not run.
  runtime::TablePtr find(std::string_view path) const;

 private:
  std::map<std::string, runtime::TablePtr, std::less<>> tables_;
};

inline TableResults& tableResults(runtime::State& state) {
  return state.service<TableResults>();
}

}  // namespace arpg::script::config
