/*
 * Maps the records of the blueprint exchange and of the cards onto typed rows. Both tables are
 * created on the first call of their accessor and live until the program ends, which lets
 * `dataTables()` keep their addresses. Typed readers go through `rows` or `row` and get the shared
 * rows. Scripts get a keyed table made for their own state, so a write from a script does not
 * reach the typed rows.
 */
#include "script/config/exchange_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// Recipes are keyed by `ID`. `LV` is an ordinary column, so several recipes may share a level, and
// a reader that wants those of one level has to go through the rows. `Item_Id` is loaded as one
// text: "1001,1" arrives whole, and the reader splits it at the comma to get item 1001. The amount
// given comes from `Num`, not from the number after that comma.
const DataTable<AlchemyRow>& alchemyTable() {
  static const DataTable<AlchemyRow> table{"festival_alchemy",
                                           "script/config/Festival_Alchemy",
                                           {
                                               {"ID", &AlchemyRow::id},
                                               {"LV", &AlchemyRow::lv},
                                               {"Item_Id", &AlchemyRow::itemId},
                                               {"Pay", &AlchemyRow::pay},
                                               {"Num", &AlchemyRow::num},
                                           }};
  return table;
}

// The rows are read from "config/card_table.records", although the module is "script/config/card".
// A new column needs both a member in `CardRow` and an entry here; a member without an entry is
// never filled from the file and is also absent from the keyed table. Almost every member is an
// `int`, so an entry that points at the wrong one, such as "atk" at `def`, still compiles and
// silently swaps the values.
const DataTable<CardRow>& cardTable() {
  // The quoted names must match the file and the scripts letter for letter, and they follow no
  // single pattern: "hPRate" has a capital P, and "normal_atk", "dodge_skill" and "ainormal_atk"
  // use underscores where their members do not. Correcting one here alone would cut it off from
  // the records and from scripts that read it by that key. "skill1" to "skill4" take either a text
  // or the number 0, so their readers must check which one they hold before splitting it, whereas
  // "normal_atk" is always a whole number.
  static const DataTable<CardRow> table{"card_table",
                                        "script/config/card",
                                        {
                                            {"ID", &CardRow::id},
                                            {"name", &CardRow::name},
                                            {"picture", &CardRow::picture},
                                            {"head", &CardRow::head},
                                            {"fightingPicture", &CardRow::fightingPicture},
                                            {"level", &CardRow::level},
                                            {"maxLevel", &CardRow::maxLevel},
                                            {"breakthroughNumber", &CardRow::breakthroughNumber},
                                            {"breakthroughEffect", &CardRow::breakthroughEffect},
                                            {"quality", &CardRow::quality},
                                            {"occupation", &CardRow::occupation},
                                            {"qualifications", &CardRow::qualifications},
                                            {"script", &CardRow::script},
                                            {"athlete", &CardRow::athlete},
                                            {"club", &CardRow::club},
                                            {"salePrice", &CardRow::salePrice},
                                            {"eatExp", &CardRow::eatExp},
                                            {"eatLevelExp", &CardRow::eatLevelExp},
                                            {"hp", &CardRow::hp},
                                            {"atk", &CardRow::atk},
                                            {"def", &CardRow::def},
                                            {"magic", &CardRow::magic},
                                            {"magicDef", &CardRow::magicDef},
                                            {"atkResistance", &CardRow::atkResistance},
                                            {"magicResistance", &CardRow::magicResistance},
                                            {"dodgeRate", &CardRow::dodgeRate},
                                            {"atkCrit", &CardRow::atkCrit},
                                            {"magicCrit", &CardRow::magicCrit},
                                            {"blockRate", &CardRow::blockRate},
                                            {"blockData", &CardRow::blockData},
                                            {"hits", &CardRow::hits},
                                            {"hPRate", &CardRow::hpRate},
                                            {"atkRate", &CardRow::atkRate},
                                            {"defRate", &CardRow::defRate},
                                            {"magicRate", &CardRow::magicRate},
                                            {"magicDefRate", &CardRow::magicDefRate},
                                            {"atkResistanceRate", &CardRow::atkResistanceRate},
                                            {"magicResistanceRate", &CardRow::magicResistanceRate},
                                            {"dodgeRateRate", &CardRow::dodgeRateRate},
                                            {"atkCritRate", &CardRow::atkCritRate},
                                            {"magicCritRate", &CardRow::magicCritRate},
                                            {"blockRateRate", &CardRow::blockRateRate},
                                            {"blockDataRate", &CardRow::blockDataRate},
                                            {"hitsRate", &CardRow::hitsRate},
                                            {"normal_atk", &CardRow::normalAtk},
                                            {"skill1", &CardRow::skill1},
                                            {"skill2", &CardRow::skill2},
                                            {"skill3", &CardRow::skill3},
                                            {"skill4", &CardRow::skill4},
                                            {"normal_fun", &CardRow::normalFun},
                                            {"fun1", &CardRow::fun1},
                                            {"fun2", &CardRow::fun2},
                                            {"fun3", &CardRow::fun3},
                                            {"fun4", &CardRow::fun4},
                                            {"minAtkRange", &CardRow::minAtkRange},
                                            {"maxAtkRange", &CardRow::maxAtkRange},
                                            {"aiscript", &CardRow::aiscript},
                                            {"standSkillRate", &CardRow::standSkillRate},
                                            {"beatbackRate", &CardRow::beatbackRate},
                                            {"speed", &CardRow::speed},
                                            {"mp", &CardRow::mp},
                                            {"mpRate", &CardRow::mpRate},
                                            {"dodge_skill", &CardRow::dodgeSkill},
                                            {"ainormal_atk", &CardRow::ainormalAtk},
                                        }};
  return table;
}

}  // namespace arpg::script::config
