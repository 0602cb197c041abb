#include "script/config/catalogue_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

namespace {

const content::Schema<FestivalMainRow> kFestivalMainSchema{
    "festival_main",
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

const content::Schema<DescriptionRow> kDescriptionSchema{
    "festival_description",
    {
        {"ID", &DescriptionRow::id},
        {"description", &DescriptionRow::description},
    }};

const content::Schema<GameDataRow> kGameDataSchema{"game_data",
                                                   {
                                                       {"id", &GameDataRow::id},
                                                       {"name", &GameDataRow::name},
                                                       {"describe", &GameDataRow::describe},
                                                       {"value", &GameDataRow::value},
                                                   }};

}  // namespace

const TableForm& festivalMainTable() {
  static const SchemaForm form(kFestivalMainSchema);
  return form;
}

const FestivalMainRow* festivalMainRow(runtime::State& state, double id) {
  const content::Loaded<FestivalMainRow>& loaded =
      tableRows(state, "festival_main", kFestivalMainSchema);
  return loaded.rows ? loaded.rows->find(id) : nullptr;
}

const TableForm& descriptionTable() {
  static const SchemaForm form(kDescriptionSchema);
  return form;
}

const DescriptionRow* descriptionRow(runtime::State& state, double id) {
  const content::Loaded<DescriptionRow>& loaded =
      tableRows(state, "festival_description", kDescriptionSchema);
  return loaded.rows ? loaded.rows->find(id) : nullptr;
}

const TableForm& gameDataTable() {
  static const SchemaForm form(kGameDataSchema);
  return form;
}

const content::RowSet<FestivalMainRow>* festivalMainRows(runtime::State& state) {
  return tableRows(state, "festival_main", kFestivalMainSchema).rows.get();
}

const content::RowSet<GameDataRow>* gameDataRows(runtime::State& state) {
  return tableRows(state, "game_data", kGameDataSchema).rows.get();
}

}  // namespace arpg::script::config
