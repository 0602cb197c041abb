#include "script/config/dungeon_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

namespace {

const content::Schema<ActivityCopyRow> kActivityCopySchema{
    "activity_copy",
    {
        {"ID", &ActivityCopyRow::id},
        {"activity_name", &ActivityCopyRow::activityName},
        {"gameplay_des", &ActivityCopyRow::gameplayDes},
        {"Rank", &ActivityCopyRow::rank},
        {"Mode", &ActivityCopyRow::mode},
        {"unlockMode", &ActivityCopyRow::unlockMode},
        {"ModeScore", &ActivityCopyRow::modeScore},
        {"ModeStandardScore", &ActivityCopyRow::modeStandardScore},
        {"useCard", &ActivityCopyRow::useCard},
        {"effectiveTimes", &ActivityCopyRow::effectiveTimes},
        {"buyTimes", &ActivityCopyRow::buyTimes},
        {"VipBuyTimes", &ActivityCopyRow::vipBuyTimes},
        {"price", &ActivityCopyRow::price},
        {"bestRecord", &ActivityCopyRow::bestRecord},
        {"ruleDes", &ActivityCopyRow::ruleDes},
        {"opendes", &ActivityCopyRow::opendes},
    }};

const content::Schema<PrizeRow> kCaskPrizeSchema{
    "copy_cask_prize",
    {
        {"ID", &PrizeRow::id},
        {"Rank", &PrizeRow::threshold},
        {"ItemRewards", &PrizeRow::itemRewards},
        {"CurrencyRewards", &PrizeRow::currencyRewards},
    }};

const content::Schema<AteamPrizeRow> kAteamPrizeSchema{
    "copy_ateam_prize",
    {
        {"ID", &AteamPrizeRow::id},
        {"mode", &AteamPrizeRow::mode},
        {"TotalScore", &AteamPrizeRow::totalScore},
        {"ItemRewards", &AteamPrizeRow::itemRewards},
        {"CurrencyRewards", &AteamPrizeRow::currencyRewards},
    }};

const content::Schema<PrizeRow> kGoblinPrizeSchema{
    "copy_goblin_prize",
    {
        {"ID", &PrizeRow::id},
        {"TotalStars", &PrizeRow::threshold},
        {"ItemRewards", &PrizeRow::itemRewards},
        {"CurrencyRewards", &PrizeRow::currencyRewards},
    }};

}  // namespace

const TableForm& activityCopyTable() {
  static const SchemaForm form(kActivityCopySchema);
  return form;
}

const TableForm& caskPrizeTable() {
  static const SchemaForm form(kCaskPrizeSchema);
  return form;
}

const TableForm& ateamPrizeTable() {
  static const SchemaForm form(kAteamPrizeSchema);
  return form;
}

const TableForm& goblinPrizeTable() {
  static const SchemaForm form(kGoblinPrizeSchema);
  return form;
}

const content::RowSet<ActivityCopyRow>* activityCopyRows(runtime::State& state) {
  return tableRows(state, "activity_copy", kActivityCopySchema).rows.get();
}

const content::RowSet<PrizeRow>* caskPrizeRows(runtime::State& state) {
  return tableRows(state, "copy_cask_prize", kCaskPrizeSchema).rows.get();
}

const content::RowSet<PrizeRow>* goblinPrizeRows(runtime::State& state) {
  return tableRows(state, "copy_goblin_prize", kGoblinPrizeSchema).rows.get();
}

const content::RowSet<AteamPrizeRow>* ateamPrizeRows(runtime::State& state) {
  return tableRows(state, "copy_ateam_prize", kAteamPrizeSchema).rows.get();
}

}  // namespace arpg::script::config
