/*
 * Defines the settings of the event dungeons and the prize lists of three of them. Each accessor
 * keeps one table for the whole run, built on first use. A table's field list works in both
 * directions: it reads the records into typed rows and writes those rows out again as the keyed
 * table scripts see, so a renamed column changes both the file format and the script's keys.
 */
#include "script/config/dungeon_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// `ID` comes first because the first field is the key: `row(state, 18)` finds the settings of
// activity 18. `unlockMode` and `ModeScore` accept a number or a text, and `ModeStandardScore` may
// have no value, so readers must test it before use.
const DataTable<ActivityCopyRow>& activityCopyTable() {
  static const DataTable<ActivityCopyRow> table{
      "activity_copy",
      "script/config/ActivityCopy",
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
  return table;
}

// `Rank` is stored in the shared `threshold` member. A record with `Rank` 10 gives a row whose
// `threshold` is 10, yet its keyed table still carries the 10 under `Rank`, because the schema
// writes with the same column names it reads.
const DataTable<PrizeRow>& caskPrizeTable() {
  static const DataTable<PrizeRow> table{"copy_cask_prize",
                                         "script/config/Cask",
                                         {
                                             {"ID", &PrizeRow::id},
                                             {"Rank", &PrizeRow::threshold},
                                             {"ItemRewards", &PrizeRow::itemRewards},
                                             {"CurrencyRewards", &PrizeRow::currencyRewards},
                                         }};
  return table;
}

// The key is `ID`, not the pair of `mode` and `TotalScore`, so finding the prizes of one
// difficulty means going through the rows and comparing `mode`.
const DataTable<AteamPrizeRow>& ateamPrizeTable() {
  static const DataTable<AteamPrizeRow> table{
      "copy_ateam_prize",
      "script/config/AteamReward",
      {
          {"ID", &AteamPrizeRow::id},
          {"mode", &AteamPrizeRow::mode},
          {"TotalScore", &AteamPrizeRow::totalScore},
          {"ItemRewards", &AteamPrizeRow::itemRewards},
          {"CurrencyRewards", &AteamPrizeRow::currencyRewards},
      }};
  return table;
}

// Uses the same row type as the barrel prizes but fills `threshold` from `TotalStars`. The two
// tables need separate schemas for this reason, and typed code must know which table a `PrizeRow`
// came from to tell a star total from a place.
const DataTable<PrizeRow>& goblinPrizeTable() {
  static const DataTable<PrizeRow> table{"copy_goblin_prize",
                                         "script/config/Goblin_Reward",
                                         {
                                             {"ID", &PrizeRow::id},
                                             {"TotalStars", &PrizeRow::threshold},
                                             {"ItemRewards", &PrizeRow::itemRewards},
                                             {"CurrencyRewards", &PrizeRow::currencyRewards},
                                         }};
  return table;
}

}  // namespace arpg::script::config
