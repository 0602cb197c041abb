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

const TableForm& endlessTowerTable() {
  static const SchemaForm form(kEndlessTowerSchema);
  return form;
}

const TableForm& expTowerTable() {
  static const SchemaForm form(kExpTowerSchema);
  return form;
}

const TableForm& moneyTowerTable() {
  static const SchemaForm form(kMoneyTowerSchema);
  return form;
}

const content::RowSet<EndlessTowerRow>* endlessTowerRows(runtime::State& state) {
  return tableRows(state, "festival_endlessTower", kEndlessTowerSchema).rows.get();
}

const content::RowSet<RankTowerRow>* expTowerRows(runtime::State& state) {
  return tableRows(state, "festival_expTower", kExpTowerSchema).rows.get();
}

const content::RowSet<RankTowerRow>* moneyTowerRows(runtime::State& state) {
  return tableRows(state, "festival_moneyTower", kMoneyTowerSchema).rows.get();
}

}  // namespace arpg::script::config
