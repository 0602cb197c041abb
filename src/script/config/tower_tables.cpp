/*
 * Ties the columns of three tower tables to row members; each description is built on the first
 * call of its accessor and shared by later calls. The endless tower has a row type of its own with
 * a floor number, while the other two use RankTowerRow, whose rank is a text band.
 */
#include "script/config/tower_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// The column texts mix cases, with FLOOR and BOUNS beside Stage, so they cannot be formed from the
// member names.
const DataTable<EndlessTowerRow>& endlessTowerTable() {
  static const DataTable<EndlessTowerRow> table{"festival_endlessTower",
                                                "script/config/Festival_EndlessTower",
                                                {
                                                    {"ID", &EndlessTowerRow::id},
                                                    {"Stage", &EndlessTowerRow::stage},
                                                    {"FLOOR", &EndlessTowerRow::floor},
                                                    {"BOUNS", &EndlessTowerRow::bouns},
                                                }};
  return table;
}

// Rank is text: a row with "1:3" covers ranks 1, 2 and 3 and has to be split before a rank is
// compared.
const DataTable<RankTowerRow>& expTowerTable() {
  static const DataTable<RankTowerRow> table{"festival_expTower",
                                             "script/config/Festival_ExpTower",
                                             {
                                                 {"ID", &RankTowerRow::id},
                                                 {"Rank", &RankTowerRow::rank},
                                                 {"Stage", &RankTowerRow::stage},
                                                 {"BOUNS", &RankTowerRow::bouns},
                                             }};
  return table;
}

// Has the columns of expTowerTable but its own name and path; a column added to RankTowerRow goes
// into both lists.
const DataTable<RankTowerRow>& moneyTowerTable() {
  static const DataTable<RankTowerRow> table{"festival_moneyTower",
                                             "script/config/Festival_MoneyTower",
                                             {
                                                 {"ID", &RankTowerRow::id},
                                                 {"Rank", &RankTowerRow::rank},
                                                 {"Stage", &RankTowerRow::stage},
                                                 {"BOUNS", &RankTowerRow::bouns},
                                             }};
  return table;
}

}  // namespace arpg::script::config
