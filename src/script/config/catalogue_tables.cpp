/*
 * Describes three tables of the activity catalogue to the generic loader: for each, a global name,
 * a module path and the pairing of file columns with row members. Each accessor builds its table
 * on the first call and hands back the same object afterwards, so pointers taken by `dataTables()`
 * stay good. The objects hold no rows. Those are looked up through the state passed to `rows`,
 * `row` or `keyed`.
 */
#include "script/config/catalogue_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// The file name comes from the global, not from the module: these rows are read from
// "config/festival_main.records", while scripts load them through "script/config/Festival_Main".
// `TIME1` alone among the time columns may hold a number or a text, so its readers must handle
// both.
const DataTable<FestivalMainRow>& festivalMainTable() {
  static const DataTable<FestivalMainRow> table{
      "festival_main",
      "script/config/Festival_Main",
      {
          {"ID", &FestivalMainRow::id},
          {"type", &FestivalMainRow::type},
          {"ectype_type", &FestivalMainRow::ectypeType},
          {"scene_id", &FestivalMainRow::sceneId},
          {"NAME", &FestivalMainRow::name},
          {"Function_Lock", &FestivalMainRow::functionLock},
          {"LV_MIN", &FestivalMainRow::lvMin},
          {"LV_MAX", &FestivalMainRow::lvMax},
          {"TIME_TYPE", &FestivalMainRow::timeType},
          {"TIME1", &FestivalMainRow::time1},
          {"TIME2", &FestivalMainRow::time2},
          {"TIME3", &FestivalMainRow::time3},
          {"periods", &FestivalMainRow::periods},
          {"show_extend", &FestivalMainRow::showExtend},
          {"extend_time", &FestivalMainRow::extendTime},
          {"sort_id", &FestivalMainRow::sortId},
      }};
  return table;
}

const DataTable<DescriptionRow>& descriptionTable() {
  static const DataTable<DescriptionRow> table{"festival_description",
                                               "script/config/description",
                                               {
                                                   {"ID", &DescriptionRow::id},
                                                   {"description", &DescriptionRow::description},
                                               }};
  return table;
}

// Rows are found by `id`. Looking up a constant by its `name` takes a walk over the rows.
const DataTable<GameDataRow>& gameDataTable() {
  static const DataTable<GameDataRow> table{"game_data",
                                            "script/config/gameData",
                                            {
                                                {"id", &GameDataRow::id},
                                                {"name", &GameDataRow::name},
                                                {"describe", &GameDataRow::describe},
                                                {"value", &GameDataRow::value},
                                            }};
  return table;
}

}  // namespace arpg::script::config
