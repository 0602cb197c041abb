#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/config/table_access.hpp"
#include "script/modules.hpp"

namespace arpg::script::config::testing {

// A state with the 21 data tables bound, as the start-up leaves it.
struct LoadedTables : ::testing::Test {
  LoadedTables() { EXPECT_TRUE(state.load("utils/config")); }

  runtime::TablePtr table(std::string_view global) const {
    runtime::Value v = state.global(global);
    return v.isTable() ? v.table() : runtime::Table::make();
  }
  runtime::TablePtr row(std::string_view global, double key) const {
    return rowByKey(*table(global), key);
  }
  // The rows of `global` whose `field` equals `value`, by full scan.
  std::vector<runtime::TablePtr> where(std::string_view global, std::string_view field,
                                       double value) const {
    return fullScan(*table(global), [&](const runtime::Table& r) {
      return r.get(field).isNumber() && r.get(field).number() == value;
    });
  }

  runtime::State state{allModules()};
};

// The fragments of `text` between `separator`s, empty fragments kept.
inline std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> fragments(1);
  for (char c : text) {
    if (c == separator) {
      fragments.emplace_back();
    } else {
      fragments.back() += c;
    }
  }
  return fragments;
}

// One reward entry: kind (0 item, 1 card), id and count.
struct Reward {
  int kind = 0;
  int id = 0;
  int count = 0;
};

// The entries of a reward text; `classFirst` drops the leading class of the opening-event form.
inline std::vector<Reward> rewards(std::string_view text, bool classFirst = false) {
  std::vector<Reward> out;
  for (const std::string& fragment : split(text, ';')) {
    if (fragment.empty())
      continue;
    std::vector<std::string> f = split(fragment, ':');
    std::size_t first = classFirst ? 1 : 0;
    EXPECT_EQ(f.size(), first + 3) << "entry \"" << fragment << "\"";
    if (f.size() != first + 3)
      continue;
    out.push_back({std::stoi(f[first]), std::stoi(f[first + 1]), std::stoi(f[first + 2])});
  }
  return out;
}

}  // namespace arpg::script::config::testing
