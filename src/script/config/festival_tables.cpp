/*
 * Defines the tables behind the festival activities: sign-in, accumulate, open-service, hilarity
 * and seven-day rows. Every accessor follows the same pattern, a static table built once and
 * returned by reference, and the order of the calls does not matter. Loading happens later, when a
 * state first asks for rows, so calling an accessor reads no file.
 */
#include "script/config/festival_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// `BOUNS` is spelled this way in the records and in the keyed table, so the spelling is part of
// the format. `TeamId` and `Count` are plain columns; lookup goes by `ID`.
const DataTable<SignBaseRow>& signBaseTable() {
  static const DataTable<SignBaseRow> table{"festival_sign_base",
                                            "script/config/festival_sign_base",
                                            {
                                                {"ID", &SignBaseRow::id},
                                                {"TeamId", &SignBaseRow::teamId},
                                                {"Count", &SignBaseRow::count},
                                                {"BOUNS", &SignBaseRow::bouns},
                                            }};
  return table;
}

// One table serves several activities, told apart by `Type` and `periods`. Neither is part of the
// key, so a reader picks its entries by comparing both columns across the rows.
const DataTable<Festival3Row>& festival3Table() {
  static const DataTable<Festival3Row> table{"festival_3_activities",
                                             "script/config/Festival_3Activities",
                                             {
                                                 {"ID", &Festival3Row::id},
                                                 {"Type", &Festival3Row::type},
                                                 {"periods", &Festival3Row::periods},
                                                 {"Parameter", &Festival3Row::parameter},
                                                 {"Items", &Festival3Row::items},
                                                 {"description", &Festival3Row::description},
                                             }};
  return table;
}

// The capital S in the global counts: `dataTable("festival_openService")` finds this table, and an
// all-lowercase name gives null.
const DataTable<OpenServiceRow>& openServiceTable() {
  static const DataTable<OpenServiceRow> table{"festival_openService",
                                               "script/config/Festival_OpenService",
                                               {
                                                   {"ID", &OpenServiceRow::id},
                                                   {"Type", &OpenServiceRow::type},
                                                   {"Parameter", &OpenServiceRow::parameter},
                                                   {"Items", &OpenServiceRow::items},
                                               }};
  return table;
}

// `day` and `tabs` only group the entries; the key is `ID`. A record refused for its award is
// reported as "config/festival_hilarity.records: festival_hilarity[<n>].award: <reason>".
const DataTable<HilarityRow>& hilarityTable() {
  static const DataTable<HilarityRow> table{"festival_hilarity",
                                            "script/config/Festival_hilarity",
                                            {
                                                {"ID", &HilarityRow::id},
                                                {"day", &HilarityRow::day},
                                                {"tabs", &HilarityRow::tabs},
                                                {"exhibition", &HilarityRow::exhibition},
                                                {"type", &HilarityRow::type},
                                                {"num", &HilarityRow::num},
                                                {"title", &HilarityRow::title},
                                                {"award", &HilarityRow::award},
                                            }};
  return table;
}

// This table has no `ID` column. `days` stands first and so becomes the key: `row(state, 3)` gives
// the record whose `days` is 3, and a day without a record gives null. Putting another field in
// front would change what both typed lookups and scripts index by.
const DataTable<SevenDayRow>& sevenDayTable() {
  static const DataTable<SevenDayRow> table{"seven_day_table",
                                            "script/config/SevendaysExhibition",
                                            {
                                                {"days", &SevenDayRow::days},
                                                {"Types", &SevenDayRow::types},
                                                {"commodity", &SevenDayRow::commodity},
                                                {"price", &SevenDayRow::price},
                                                {"sale", &SevenDayRow::sale},
                                            }};
  return table;
}

}  // namespace arpg::script::config
