#include "script/utils/config_loader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/script_error.hpp"
#include "runtime/state.hpp"
#include "script/config/table_results.hpp"
#include "script/modules.hpp"

namespace arpg::script::utils {
namespace {

using runtime::State;
using runtime::Table;
using runtime::TablePtr;

// The start-up binding, global and module, in its fixed order: the one list of the tables. The
// golden dump of `arpg table` (tests/golden/table_rows.txt) pins the globals' names and order.
std::vector<std::pair<std::string, std::string>> expectedOrder() {
  // Copied from boundTables() so that the tests need no second list to keep in step when a table
  // is added.
  std::vector<std::pair<std::string, std::string>> order;
  for (const BoundTable* bound : boundTables())
    order.emplace_back(bound->global(), bound->module());
  return order;
}
// Filled during static initialization, before the tests run, so boundTables() has to work that
// early.
const std::vector<std::pair<std::string, std::string>> kExpectedOrder = expectedOrder();

// The real loader over stand-in table modules that record when they run and what they yield.
struct ConfigLoaderTest : ::testing::Test {
  // The registry is filled anew for each test, so a test can replace one module without affecting
  // the others.
  ConfigLoaderTest() {
    registerConfigLoader(registry);
    for (const auto& [global, module] : kExpectedOrder)
      addTable(module);
  }
  void addTable(const std::string& module) {
    // The name is captured by value because the function runs later, when a State loads the
    // module. `this` is enough for the list, since the registry is a member of the same fixture.
    registry.add(module, [this, module](State& s) {
      runs.push_back(module);
      TablePtr t = Table::make();
      t->set("module", module);
      // The module only leaves its table under its own name; setting the global is the loader's
      // part.
      config::tableResults(s).keep(module, t);
    });
  }
  // Checks the whole list, so a load that stopped halfway with a few globals set would fail here.
  void expectNoTableBound(const State& s) {
    for (const auto& [global, module] : kExpectedOrder)
      EXPECT_TRUE(s.global(global).isNil()) << global;
  }

  runtime::ModuleRegistry registry;
  std::vector<std::string> runs;
};

TEST_F(ConfigLoaderTest, RunsEveryTableModuleInOrderAndBindsItsTable) {
  State s(registry);
  ASSERT_TRUE(s.load("utils/config"));
  std::vector<std::string> expectedRuns;
  for (const auto& [global, module] : kExpectedOrder) {
    expectedRuns.push_back(module);
    runtime::Value bound = s.global(global);
    ASSERT_TRUE(bound.isTable()) << global;
    EXPECT_EQ(bound.table()->get("module").text(), module) << global;
  }
  // Comparing whole lists catches a wrong order, a skipped module and a module run twice.
  EXPECT_EQ(runs, expectedRuns);
  // The other checks compare the list with itself and would still pass if an entry were dropped
  // from it; this count would not.
  EXPECT_EQ(kExpectedOrder.size(), 21u);
}

TEST_F(ConfigLoaderTest, LoadsOncePerStateAndKeepsTheTablesAlreadyBound) {
  State s(registry);
  // Card now runs ahead of its place in the order, which is why this test compares the number of
  // runs and not their sequence.
  ASSERT_TRUE(s.load("script/config/card"));  // a table module that some reader loaded first
  ASSERT_TRUE(s.load("utils/config"));
  TablePtr items = s.global("item_table").table();
  TablePtr cards = s.global("card_table").table();
  ASSERT_TRUE(s.load("utils/config"));
  ASSERT_TRUE(s.load("script/config/item"));
  // Has to come before `other` is loaded, because both states append to the same `runs` list.
  EXPECT_EQ(runs.size(), kExpectedOrder.size());  // each module ran exactly once
  EXPECT_EQ(s.global("item_table").table(), items);
  EXPECT_EQ(s.global("card_table").table(), cards);

  State other(registry);
  ASSERT_TRUE(other.load("utils/config"));
  EXPECT_NE(other.global("item_table").table(), items) << "every state has tables of its own";
}

TEST_F(ConfigLoaderTest, AFailingTableModuleStopsTheLoadAndBindsNothing) {
  registry.add("script/config/item", [](State&) { throw runtime::ScriptError("bad row"); });
  State s(registry);
  EXPECT_FALSE(s.load("utils/config"));
  EXPECT_TRUE(s.log().contains("error loading module utils/config"));
  // Modules ahead of item in the order have already yielded their tables, yet their globals stay
  // nil as well: the binding is all or nothing.
  expectNoTableBound(s);
  EXPECT_FALSE(s.isLoaded("utils/config"));
}

TEST_F(ConfigLoaderTest, AMissingOrEmptyTableModuleStopsTheLoad) {
  // Holds the loader alone, so the first module in the order is the one reported as not found.
  runtime::ModuleRegistry partial;
  registerConfigLoader(partial);
  State missing(partial);
  EXPECT_FALSE(missing.load("utils/config"));
  EXPECT_TRUE(missing.log().contains("module not found: script/config/festival_sign_base"));
  expectNoTableBound(missing);

  // Runs without an error but leaves no table, which stops the load just as an exception does.
  registry.add("script/config/WeekCard", [](State&) {});
  State empty(registry);
  EXPECT_FALSE(empty.load("utils/config"));
  EXPECT_TRUE(empty.log().contains("script/config/WeekCard yielded no table"));
  expectNoTableBound(empty);
}

// Needs no fixture: this runs over the registry of real modules and checks that each bound table
// has content and that loading them logs nothing.
TEST(ConfigLoaderModules, EveryBoundModuleIsRegisteredAndYieldsARealTable) {
  State s(allModules());
  ASSERT_TRUE(s.load("utils/config"));
  for (const BoundTable* bound : boundTables()) {
    runtime::Value table = s.global(bound->global());
    ASSERT_TRUE(table.isTable()) << bound->global();
    EXPECT_FALSE(table.table()->empty()) << bound->global();
  }
  EXPECT_TRUE(s.log().lines().empty());
}

}  // namespace
}  // namespace arpg::script::utils
