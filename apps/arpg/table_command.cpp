#include "table_command.hpp"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "asset_root_setting.hpp"
#include "command_log.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/format.hpp"
#include "runtime/state.hpp"
#include "script/config/data_tables.hpp"
#include "script/config/table_access.hpp"
#include "script/modules.hpp"
#include "script/utils/config_loader.hpp"
#include "shown_text.hpp"

namespace {

bool isDataTable(const std::string& global) {
  return arpg::script::config::dataTable(global) != nullptr;
}

// The keys of a table as a user reads them: " (keys 1000 to 1054, 55 rows)", or
// " (no rows)". The whole-number keys only: those are the rows a key on the command line reaches.
std::string keysShown(const arpg::runtime::Table& table) {
  bool any = false;
  double low = 0, high = 0;
  std::size_t rows = 0;
  table.forEach([&](const arpg::runtime::Value& key, const arpg::runtime::Value&) {
    ++rows;
    if (!key.isNumber())
      return;
    double k = key.number();
    low = any ? std::min(low, k) : k;
    high = any ? std::max(high, k) : k;
    any = true;
  });
  if (!any)
    return rows == 0 ? " (no rows)" : " (no row has a number for its key)";
  return " (keys " + arpg::runtime::formatNumber(low) + " to " + arpg::runtime::formatNumber(high) +
         ", " + std::to_string(rows) + " rows)";
}

// The data tables there are, for a line that names a wrong one.
std::string tablesShown() {
  std::string shown;
  for (const auto& bound : arpg::script::utils::boundTables())
    shown += (shown.empty() ? "" : ", ") + std::string(bound->global());
  return shown;
}

int fail(std::ostream& err, std::string_view message) {
  err << "arpg: " << message << "\n";
  return 2;
}

// An error line that names the argument at fault.
int fail(std::ostream& err, std::string_view message, std::string_view argument) {
  err << "arpg: " << message << ": " << arpg::cli::shownArgument(argument) << "\n";
  return 2;
}

}  // namespace

int tableCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool log) {
  if (args.empty() || args.size() > 2)
    return fail(err, "table needs a data table and at most a key");
  const std::string& global = args[0];
  if (!isDataTable(global)) {
    err << "arpg: not a data table: " << arpg::cli::shownArgument(global)
        << " (the data tables: " << tablesShown() << ")\n";
    return 2;
  }

  arpg::runtime::State state(arpg::script::allModules());
  state.service<arpg::runtime::AssetRoot>().set(arpg::cli::assetRoot());
  arpg::cli::CommandLog commandLog(err, log);
  state.log().setSink(commandLog.sink());
  // The tables are this command's start-up: a file that fails shows its lines.
  if (!commandLog.startUpOver(state.load("utils/config"))) {
    err << "arpg: the data tables could not be loaded\n";
    return 1;
  }
  return tableCommandOn(state, args, out, err);
}

int tableCommandOn(arpg::runtime::State& state, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err) {
  if (args.empty() || args.size() > 2)
    return fail(err, "table needs a data table and at most a key");
  const std::string& global = args[0];
  if (!isDataTable(global))
    return fail(err, "not a data table: " + global);
  arpg::runtime::TablePtr table = state.global(global).table();
  if (!table) {
    err << "arpg: the data tables could not be loaded\n";
    return 1;
  }

  if (args.size() == 1) {
    std::size_t rows = 0;
    table->forEach([&](const arpg::runtime::Value&, const arpg::runtime::Value&) { ++rows; });
    out << global << ": " << rows << " rows\n";
    return 0;
  }
  const std::string& key = args[1];
  // Digits only: strtoll alone would take a sign and leading blanks.
  bool digits =
      !key.empty() && key.size() <= 12 && key.find_first_not_of("0123456789") == std::string::npos;
  if (!digits)
    return fail(err, "a key is a whole number", key);
  long long id = std::strtoll(key.c_str(), nullptr, 10);
  arpg::runtime::TablePtr row = arpg::script::config::rowByKey(*table, static_cast<double>(id));
  if (!row) {
    err << "arpg: " << global << " has no row " << key << keysShown(*table) << "\n";
    return 1;
  }
  for (const auto& field : row->entries()) {
    out << arpg::runtime::toText(field.key) << " = " << arpg::runtime::toTraceText(field.value)
        << "\n";
  }
  return 0;
}
