#include "script/config/tower_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

namespace {

const content::Schema<EndlessTowerRow> kEndlessTowerSchema{"festival_endlessTower",
                                                           {
                                                               {"ID", &EndlessTowerRow::id},
                                                               {"Stage", &EndlessTowerRow::stage},
                                                               {"FLOOR", &EndlessTowerRow::floor},
                                                               {"BOUNS", &EndlessTowerRow::bouns},
                                                           }};

const content::Schema<RankTowerRow> kExpTowerSchema{"festival_expTower",
                                                    {
                                                        {"ID", &RankTowerRow::id},
                                                        {"Rank", &RankTowerRow::rank},
                                                        {"Stage", &RankTowerRow::stage},
                                                        {"BOUNS", &RankTowerRow::bouns},
                                                    }};

const content::Schema<RankTowerRow> kMoneyTowerSchema{"festival_moneyTower",
                                                      {
                                                          {"ID", &RankTowerRow::id},
                                                          {"Rank", &RankTowerRow::rank},
                                                          {"Stage", &RankTowerRow::stage},
                                                          {"BOUNS", &RankTowerRow::bouns},
                                                      }};

}  // namespace

runtime::TablePtr endlessTowerTable(runtime::State& state) {
  return keyedRows(state, "festival_endlessTower", kEndlessTowerSchema);
}

runtime::TablePtr expTowerTable(runtime::State& state) {
  return keyedRows(state, "festival_expTower", kExpTowerSchema);
}

runtime::TablePtr moneyTowerTable(runtime::State& state) {
  return keyedRows(state, "festival_moneyTower", kMoneyTowerSchema);
}

}  // namespace arpg::script::config
