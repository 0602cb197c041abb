#include "script/config/data_tables.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/asset_root.hpp"
#include "runtime/state.hpp"
#include "script/config/purchase_tables.hpp"
#include "script/modules.hpp"

namespace arpg::script::config {
namespace {

namespace fs = std::filesystem;

// A table's one definition names its file, its record and its global alike: a refused row's
// line reads "config/<global>.records: <global>[<n>].<field>: <reason>" for every table.
TEST(DataTable, EveryTableRefusesARowInTheNameOfItsGlobalAndFile) {
  ASSERT_EQ(dataTables().size(), 21u);
  for (const TableForm* table : dataTables()) {
    const std::string global(table->global());
    EXPECT_EQ(table->file(), "config/" + global + ".records");
    EXPECT_EQ(dataTable(global), table);
    TableCheck c = table->check("{ { colour = 1 } }", table->file());
    EXPECT_TRUE(c.loaded) << global;
    EXPECT_EQ(c.rows, 0u) << global;
    ASSERT_EQ(c.lines.size(), 1u) << global;
    // The id is asked for first: the line names the table's own id field.
    EXPECT_EQ(c.lines[0].rfind(table->file() + ": " + global + "[1].", 0), 0u) << c.lines[0];
    EXPECT_TRUE(c.lines[0].ends_with(": is missing")) << c.lines[0];
  }
  EXPECT_EQ(dataTable("no_table"), nullptr);
}

// The typed rows, a row by id, the keyed table and a row's record come from one load: the
// refused row is told once, and the sound one is the same in every form.
TEST(DataTable, TheTypedRowsTheKeyedTableAndARecordAgree) {
  const fs::path root = fs::path(::testing::TempDir()) / "data_table_root";
  fs::create_directories(root / "config");
  std::ofstream(root / "config" / "week_data.records")
      << "{ { ID = 4, Type = 2, Price = 60, name = \"card\" }, { ID = 5, Price = \"x\" } }";
  runtime::State state(allModules());
  state.service<runtime::AssetRoot>().set(root);

  const DataTable<WeekCardRow>& table = weekCardTable();
  ASSERT_NE(table.rows(state), nullptr);
  EXPECT_EQ(table.rows(state)->size(), 1u);
  const WeekCardRow* row = table.row(state, 4);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->price, 60);
  EXPECT_EQ(table.row(state, 5), nullptr);
  EXPECT_EQ(
      state.log().lines(),
      std::vector<std::string>{"config/week_data.records: week_data[2].Price: is not a number"});

  runtime::TablePtr keyed = table.keyed(state);
  ASSERT_NE(keyed, nullptr);
  runtime::TablePtr kept = keyed->get(4).table();
  ASSERT_NE(kept, nullptr);
  runtime::TablePtr record = table.record(*row);
  EXPECT_EQ(kept->entries().size(), record->entries().size());
  for (const runtime::Table::Entry& e : record->entries())
    EXPECT_EQ(kept->get(e.key), e.value) << runtime::toText(e.key);
  EXPECT_EQ(record->get("name"), runtime::Value("card"));
  EXPECT_EQ(state.log().lines().size(), 1u) << "a later ask writes nothing";
  fs::remove_all(root);
}

}  // namespace
}  // namespace arpg::script::config
