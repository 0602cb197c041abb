#include "script/config/festival_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

namespace {

const content::Schema<SignBaseRow> kSignBaseSchema{"festival_sign_base",
                                                   {
                                                       {"ID", &SignBaseRow::id},
                                                       {"TeamId", &SignBaseRow::teamId},
                                                       {"Count", &SignBaseRow::count},
                                                       {"BOUNS", &SignBaseRow::bouns},
                                                   }};

const content::Schema<Festival3Row> kFestival3Schema{
    "festival_3_activities",
    {
        {"ID", &Festival3Row::id},
        {"Type", &Festival3Row::type},
        {"periods", &Festival3Row::periods},
        {"Parameter", &Festival3Row::parameter},
        {"Items", &Festival3Row::items},
        {"description", &Festival3Row::description},
    }};

const content::Schema<OpenServiceRow> kOpenServiceSchema{
    "festival_openService",
    {
        {"ID", &OpenServiceRow::id},
        {"Type", &OpenServiceRow::type},
        {"Parameter", &OpenServiceRow::parameter},
        {"Items", &OpenServiceRow::items},
    }};

const content::Schema<HilarityRow> kHilaritySchema{"festival_hilarity",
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

const content::Schema<SevenDayRow> kSevenDaySchema{"seven_day_table",
                                                   {
                                                       {"days", &SevenDayRow::days},
                                                       {"Types", &SevenDayRow::types},
                                                       {"commodity", &SevenDayRow::commodity},
                                                       {"price", &SevenDayRow::price},
                                                       {"sale", &SevenDayRow::sale},
                                                   }};

}  // namespace

const TableForm& signBaseTable() {
  static const SchemaForm form(kSignBaseSchema);
  return form;
}

const TableForm& festival3Table() {
  static const SchemaForm form(kFestival3Schema);
  return form;
}

const TableForm& openServiceTable() {
  static const SchemaForm form(kOpenServiceSchema);
  return form;
}

const TableForm& hilarityTable() {
  static const SchemaForm form(kHilaritySchema);
  return form;
}

const TableForm& sevenDayTable() {
  static const SchemaForm form(kSevenDaySchema);
  return form;
}

const content::RowSet<SignBaseRow>* signBaseRows(runtime::State& state) {
  return tableRows(state, "festival_sign_base", kSignBaseSchema).rows.get();
}

const content::RowSet<Festival3Row>* festival3Rows(runtime::State& state) {
  return tableRows(state, "festival_3_activities", kFestival3Schema).rows.get();
}

const content::RowSet<OpenServiceRow>* openServiceRows(runtime::State& state) {
  return tableRows(state, "festival_openService", kOpenServiceSchema).rows.get();
}

const content::RowSet<HilarityRow>* hilarityRows(runtime::State& state) {
  return tableRows(state, "festival_hilarity", kHilaritySchema).rows.get();
}

const content::RowSet<SevenDayRow>* sevenDayRows(runtime::State& state) {
  return tableRows(state, "seven_day_table", kSevenDaySchema).rows.get();
}

runtime::TablePtr hilarityRecord(const HilarityRow& row) {
  return kHilaritySchema.write(row);
}

runtime::TablePtr sevenDayRecord(const SevenDayRow& row) {
  return kSevenDaySchema.write(row);
}

}  // namespace arpg::script::config
