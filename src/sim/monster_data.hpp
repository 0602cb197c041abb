#pragma once

#include <string_view>
#include <vector>

namespace arpg::sim {

// What the stand-in knows of a monster type: the host's monster data, reduced to what the
// battle needs.
struct MonsterType {
  int id = 0;
  bool counted = true;  // traps, turrets, props and hazards are not
  double hp = 200;
  int aiId = 0;  // behaviour that drives it; 0 for none
};

// The stand-in's monster data. A type it does not list is an ordinary counted monster of 200
// health. Which behaviour a type runs is one rule, since the native layer's own data is not at
// hand:
// - the archers 100305 and 400404 run 101702, tutorial 1's 100101 the standing goblin 100101
//   and tutorial 2's golden goblin 100202 the taunting golden goblin 1002001;
// - uncounted types (hazards, traps, turrets, props) and types that no level numbers (levels
//   number theirs (1000 + tutorial) x 100 + serial and (4000 + level) x 100 + serial) run none;
// - a level's boss runs the boss behaviour of its row in the table of bosses, where the
//   sixteen boss behaviours (6001 ... 60063) take turns in level order; the template levels'
//   bosses (slot 4 of levels 81-200) run the one at position (level mod 16);
// - every other counted type runs the generic monster at position (type id mod 6) of 2001,
//   20011, 20012, 20013, 20032, 20033.
MonsterType monsterType(int id);

}  // namespace arpg::sim
