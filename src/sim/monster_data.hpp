#pragma once

#include <string_view>

#include "content/loader.hpp"
#include "runtime/state.hpp"

namespace arpg::sim {

// What the stand-in knows of a monster type: the host's monster data, reduced to what the
// battle needs.
struct MonsterType {
  int id = 0;
  bool counted = true;  // traps, turrets, props and hazards are not
  double hp = 200;
  int aiId = 0;  // behaviour that drives it; 0 for none
};

// The file of the stand-in's monster table, under the asset root.
inline constexpr std::string_view kMonsterFile = "monsters/monsters.records";

// The stand-in's monster data: the rows of its file (assets/monsters/README.md), each refused
// alone with one line. A type it does not list is an ordinary counted monster of 200 health.
// Which behaviour a type runs is one rule, since the native layer's own data is not at hand:
// - a row's own behaviour (`ai`) comes first;
// - uncounted types (hazards, traps, turrets, props) and types that no level numbers (levels
//   number theirs (1000 + tutorial) x 100 + serial and (4000 + level) x 100 + serial) run none;
// - a level's boss runs the boss behaviour of its row (`boss`), where the sixteen boss
//   behaviours (6001 ... 60063) take turns in level order; the template levels' bosses (slot 4
//   of levels 81-200) run the one at position (level mod 16);
// - every other counted type runs the generic monster at position (type id mod 6) of 2001,
//   20011, 20012, 20013, 20032, 20033.
struct MonsterRow {
  int type = 0;
  int counted = 1;
  double hp = 200;
  int ai = 0;    // a behaviour of its own, 0 for none
  int boss = 0;  // the boss behaviour, 0 for none
};
using MonsterRows = content::Loaded<MonsterRow>;

// Reads the text of the table's file: a row with a fault is left out with one line.
MonsterRows readMonsterRows(std::string_view text, std::string_view file);

// The table as `state` sees it: read under its asset root at its first ask, when the lines go
// to its host log.
const MonsterRows& monsterRows(runtime::State& state);

// The type `id` as the table gives it.
MonsterType monsterType(const MonsterRows& rows, int id);
// The type `id` as the table of `state` gives it.
MonsterType monsterType(runtime::State& state, int id);

}  // namespace arpg::sim
