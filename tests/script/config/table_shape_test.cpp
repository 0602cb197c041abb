/*
 * Pins the shape of the bound data tables: field names and their order, value types, column counts
 * and row counts. The first test goes over the tables that `boundTables` lists and compares their
 * rows with one another; the later ones check chosen rows and sizes against fixed numbers. A
 * change to the data that adds a row or a column therefore has to be matched here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "script/config/loaded_tables.hpp"
#include "script/utils/config_loader.hpp"

namespace arpg::script::config::testing {
namespace {

using runtime::Table;
using runtime::Value;

// Keeps the order of the entries, so comparing two results also catches fields that changed
// places.
std::vector<std::string> fieldNames(const Table& row) {
  std::vector<std::string> names;
  for (const Table::Entry& e : row.entries())
    names.emplace_back(e.key.text());
  return names;
}

using TableShape = LoadedTables;

// Whole, non-negative numbers; the first field repeats the key; one field list per table, save
// for the two rows that lack a field or carry two more.
TEST_F(TableShape, EveryRowRepeatsItsKeyAndCarriesTheFieldsOfItsTable) {
  for (const utils::BoundTable* bound : utils::boundTables()) {
    // The failures inside the walk name only the row key, so the trace adds the table.
    SCOPED_TRACE(std::string(bound->global()));
    std::vector<std::string> fields;
    std::size_t rows = 0;
    table(bound->global())->forEach([&](const Value& key, const Value& value) {
      ++rows;
      ASSERT_TRUE(key.isNumber());
      ASSERT_TRUE(value.isTable());
      const Table& row = *value.table();
      std::vector<Table::Entry> entries = row.entries();
      ASSERT_FALSE(entries.empty());
      EXPECT_EQ(entries.front().value, key) << "key " << key.number();
      for (const Table::Entry& e : entries) {
        if (!e.value.isNumber()) {
          EXPECT_TRUE(e.value.isText()) << e.key.text();
          continue;
        }
        double d = e.value.number();
        EXPECT_TRUE(d >= 0 && std::floor(d) == d) << e.key.text() << " = " << d;
      }
      std::vector<std::string> names = fieldNames(row);
      // The first row visited sets the list for its table. That row must be an ordinary one, or
      // the others would be measured against an exception.
      if (fields.empty())
        fields = names;
      std::vector<std::string> expected = fields;
      // The longer item row is known by its size, 62 fields against 60, and must then end in
      // exactly these two names.
      if (bound->global() == "item_table" && names.size() == fields.size() + 2) {
        expected.push_back("minMP");
        expected.push_back("maxMP");
      }
      // Row 19 is the one that lacks this field; the rest of its list must still match in order.
      if (bound->global() == "activity_copy" && key.number() == 19) {
        std::erase(expected, "ModeStandardScore");
      }
      EXPECT_EQ(names, expected) << "key " << key.number();
    });
    // Without this a table with no rows would pass, since the checks above run once per row.
    EXPECT_GT(rows, 0u);
  }
}

TEST_F(TableShape, ColumnCountsOfItemsAndCards) {
  EXPECT_EQ(row("item_table", 1)->entries().size(), 60u);
  EXPECT_TRUE(row("item_table", 1)->get("minMP").isNil());
  ASSERT_NE(row("item_table", 440062201), nullptr);
  EXPECT_EQ(row("item_table", 440062201)->entries().size(), 62u);
  // The field is there and holds 0, unlike in row 1, where it is absent and reads as nil.
  EXPECT_EQ(row("item_table", 440062201)->get("minMP"), Value(0));
  EXPECT_EQ(row("card_table", 1)->entries().size(), 64u);
}

TEST_F(TableShape, FieldsThatHoldANumberInSomeRowsAndATextInOthers) {
  EXPECT_EQ(row("seven_day_table", 7)->get("Types"), Value(21));
  EXPECT_EQ(row("seven_day_table", 1)->get("Types"), Value("1,2,3"));
  EXPECT_EQ(row("activity_copy", 19)->get("unlockMode"), Value(0));
  // Absent and 0 are different answers: this row stores 0 for `unlockMode` but has no
  // `ModeStandardScore` at all.
  EXPECT_TRUE(row("activity_copy", 19)->get("ModeStandardScore").isNil());
  EXPECT_EQ(row("activity_copy", 18)->get("unlockMode"), Value("1:10;2:20;3:30;4:40;"));
  EXPECT_EQ(row("festival_main", 3)->get("TIME1"), Value("3,6"));
  EXPECT_EQ(row("festival_main", 10)->get("TIME1"), Value(1));
  EXPECT_EQ(row("card_table", 1)->get("skill1"), Value("1:10101001:1"));
  EXPECT_EQ(row("card_table", 1)->get("skill4"), Value(0));
}

// The sizes that the readers' key walks and the screens rely on.
TEST_F(TableShape, RowCounts) {
  struct Case {
    const char* global;
    std::size_t rows;
  };
  for (const Case& c :
       {Case{"festival_sign_base", 358}, Case{"festival_3_activities", 20},
        Case{"festival_endlessTower", 40}, Case{"festival_expTower", 54},
        Case{"festival_moneyTower", 54}, Case{"festival_description", 16},
        Case{"festival_openService", 59}, Case{"festival_hilarity", 118}, Case{"activity_copy", 3},
        Case{"buygold_cost", 100}, Case{"copy_cask_prize", 12}, Case{"copy_ateam_prize", 60},
        Case{"copy_goblin_prize", 16}, Case{"seven_day_table", 7}, Case{"week_data", 18}}) {
    std::size_t n = 0;
    // Counts by visiting rows, so a gap in the keys does not shorten the number. For the tables
    // walked below, an equal size from `keyWalk` then proves that the keys have no gap.
    table(c.global)->forEach([&](const Value&, const Value&) { ++n; });
    EXPECT_EQ(n, c.rows) << c.global;
  }
  // Found by key walk, so their keys run without a gap to the last row.
  EXPECT_EQ(keyWalk(*table("festival_sign_base")).size(), 358u);
  EXPECT_EQ(keyWalk(*table("festival_hilarity")).size(), 118u);
  EXPECT_EQ(keyWalk(*table("festival_3_activities")).size(), 20u);
  EXPECT_EQ(keyWalk(*table("seven_day_table")).size(), 7u);
}

}  // namespace
}  // namespace arpg::script::config::testing
