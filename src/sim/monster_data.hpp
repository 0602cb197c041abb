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

// The stand-in's monster data. A type it does not list is an ordinary counted monster.
MonsterType monsterType(int id);

// The background elements that the stand-in sets up for a background, as "<layer>_<element>".
const std::vector<std::string_view>& backgroundElements(std::string_view background);

}  // namespace arpg::sim
