#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/asset_root.hpp"
#include "script/copy/template_level.hpp"

namespace arpg::script::copy {

// The rows file of the template levels, under the asset root (see assets/levels/README.md).
inline constexpr std::string_view kTemplateRowsFile = "levels/template.records";

// What reading the rows file gave: the sound rows by level, and for each refused row its one
// line "<file>: row[<n>].<column>: <reason>", under its level where the row names one.
struct TemplateRows {
  std::map<int, std::shared_ptr<const TemplateRow>> rows;
  std::map<int, std::string> refused;
  // Lines of rows that name no level they could belong to, and of a file that cannot be used
  // at all (then every template level is refused with that line).
  std::vector<std::string> unplaced;
  std::string fileFault;
};

// Reads the text of the rows file and checks each row alone: a bad row refuses its level only.
TemplateRows readTemplateRows(std::string_view text, std::string_view file);

// As readTemplateRows, for the rows file under the root; read once per process and root.
std::shared_ptr<const TemplateRows> loadTemplateRows(const runtime::AssetRoot& root);

// The row of `level`, or none with the line that says why it is refused or missing.
struct TemplateRowRead {
  std::shared_ptr<const TemplateRow> row;
  std::string line;
};
TemplateRowRead templateRow(const TemplateRows& rows, int level);

}  // namespace arpg::script::copy
