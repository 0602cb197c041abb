#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/utils/config_loader.hpp"
#include "table_command.hpp"

namespace {

// tests/golden/table_rows.txt is what `arpg table <global>` and `arpg table <global> <key>`
// printed for every row of every data table while the rows were still C++ initializers. The
// rows now come from assets/config; every one of them must print as it did.
TEST(TableRows, ArpgTablePrintsEveryRowOfEveryTableAsTheGoldenDumpHasIt) {
  arpg::runtime::State state(arpg::script::allModules());
  ASSERT_TRUE(state.load("utils/config"));
  EXPECT_TRUE(state.log().lines().empty());
  std::ostringstream out, err;
  for (const auto& bound : arpg::script::utils::boundTables()) {
    std::string global(bound->global());
    out << "$ arpg table " << global << "\n";
    int rc = tableCommandOn(state, {global}, out, err);
    out << "exit " << rc << "\n";
    std::vector<std::string> keys;
    state.global(global).table()->forEach(
        [&](const arpg::runtime::Value& k, const arpg::runtime::Value&) {
          keys.push_back(arpg::runtime::toText(k));
        });
    for (const std::string& key : keys) {
      out << "$ arpg table " << global << " " << key << "\n";
      rc = tableCommandOn(state, {global, key}, out, err);
      out << "exit " << rc << "\n";
    }
  }
  EXPECT_EQ(err.str(), "");

  std::ifstream golden(ARPG_TEST_FIXTURES "/../golden/table_rows.txt", std::ios::binary);
  ASSERT_TRUE(golden);
  std::istringstream printed(out.str());
  std::string want, got;
  std::size_t line = 0;
  while (true) {
    ++line;
    bool moreWanted = static_cast<bool>(std::getline(golden, want));
    bool morePrinted = static_cast<bool>(std::getline(printed, got));
    ASSERT_EQ(moreWanted, morePrinted) << "the dumps differ in length at line " << line;
    if (!moreWanted)
      break;
    ASSERT_EQ(got, want) << "line " << line;
  }
}

}  // namespace
