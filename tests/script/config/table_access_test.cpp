/*
 * Checks the three ways of reading a table, `keyWalk`, `fullScan` and `rowByKey`, on a small table
 * with a gap in its keys. The gap tells them apart: the walk ends there, the scan passes over it
 * and the lookup returns null for it.
 */
#include "script/config/table_access.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace arpg::script::config {
namespace {

using runtime::Table;
using runtime::TablePtr;

TablePtr row(int id, int stage) {
  TablePtr r = Table::make();
  r->set("ID", id);
  r->set("Stage", stage);
  return r;
}

// Keys 1, 2 and 4: the walk stops at the gap at 3.
TablePtr gappedTable() {
  TablePtr t = Table::make();
  // Rows 1 and 4 share Stage 1, one on each side of the gap, so a filter on Stage 1 gives {1} by
  // walk and {1, 4} by scan.
  for (int id : {1, 2, 4})
    t->set(id, row(id, id == 4 ? 1 : id));
  return t;
}

std::vector<double> ids(const std::vector<TablePtr>& rows) {
  std::vector<double> out;
  for (const TablePtr& r : rows)
    out.push_back(r->get("ID").number());
  // Sorted, so the tests do not depend on the order in which a scan visits rows.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(TableAccess, KeyWalkStopsAtTheFirstMissingKey) {
  TablePtr t = gappedTable();
  EXPECT_EQ(ids(keyWalk(*t)), (std::vector<double>{1, 2}));
  // Row 4 has Stage 1 too, but lies beyond the gap.
  EXPECT_EQ(ids(keyWalk(*t, [](const Table& r) { return r.get("Stage").number() == 1; })),
            (std::vector<double>{1}));
  TablePtr fromTwo = Table::make();
  fromTwo->set(2, row(2, 1));
  EXPECT_TRUE(keyWalk(*fromTwo).empty()) << "a table without key 1 yields nothing";
}

TEST(TableAccess, FullScanVisitsEveryRowAndMayMatchNone) {
  TablePtr t = gappedTable();
  EXPECT_EQ(ids(fullScan(*t, [](const Table& r) { return r.get("Stage").number() == 1; })),
            (std::vector<double>{1, 4}));
  EXPECT_TRUE(fullScan(*t, [](const Table& r) { return r.get("Stage").number() == 9; }).empty());
}

TEST(TableAccess, LookupsHandOutTheStoredRowsThemselves) {
  TablePtr t = gappedTable();
  TablePtr big = row(440062201, 0);
  t->set(440062201, big);
  // Compares pointers, so an equal copy of the row would fail.
  EXPECT_EQ(rowByKey(*t, 440062201), big);
  EXPECT_EQ(rowByKey(*t, 3), nullptr);
  EXPECT_EQ(keyWalk(*t).front(), rowByKey(*t, 1));
  t->set(5, "not a row");
  EXPECT_EQ(rowByKey(*t, 5), nullptr);
}

}  // namespace
}  // namespace arpg::script::config
