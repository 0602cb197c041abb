#include "sim/monster_data.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>

namespace arpg::sim {

namespace {

// What the battle needs of the types that are not ordinary monsters of 200 health.
struct TypeRow {
  int id;
  bool counted;
  double hp;
};

constexpr TypeRow kTypes[] = {
    // level 2: its boss, and the uncounted prop of the lanes
    {400202, true, 1200},
    {400203, false, 100},
    // the archers that the levels order to attack: the trap of tutorial 3, the turret of level 4
    {100305, false, 500},
    {400404, false, 500},
    // hazards, traps and props that no kill threshold counts: the tutorials' hazard pair and
    // meteor, and those of levels 7, 8, 10, 12, 16, 17, 20 and 24
    {100104, false, 100},
    {100204, false, 100},
    {400705, false, 100},
    {400706, false, 100},
    {400805, false, 100},
    {401005, false, 100},
    {401205, false, 100},
    {401207, false, 100},
    {401605, false, 100},
    {401705, false, 100},
    {401706, false, 100},
    {402005, false, 100},
    {402006, false, 100},
    {402404, false, 100},
    // the graveyard's traps, props and hazards (levels 22, 23, 26, 27, 28, 30)
    {402204, false, 100},
    {402206, false, 100},
    {402305, false, 100},
    {402606, false, 100},
    {402705, false, 100},
    {402706, false, 100},
    {402707, false, 100},
    {402805, false, 100},
    {402806, false, 100},
    {402807, false, 100},
    {402808, false, 100},
    {403005, false, 100},
    {403006, false, 100},
    {403007, false, 100},
    // those of dusk (levels 31, 32, 34, 36, 37, 39, 40)
    {403105, false, 100},
    {403107, false, 100},
    {403210, false, 100},
    {403211, false, 100},
    {403212, false, 100},
    {403405, false, 100},
    {403605, false, 100},
    {403606, false, 100},
    {403607, false, 100},
    {403608, false, 100},
    {403706, false, 100},
    {403905, false, 100},
    {403906, false, 100},
    {403907, false, 100},
    {403908, false, 100},
    {404004, false, 100},
    {404005, false, 100},
    // and those of the ice cave (levels 42-44, 46-50)
    {404201, false, 100},
    {404202, false, 100},
    {404301, false, 100},
    {404302, false, 100},
    {404401, false, 100},
    {404402, false, 100},
    {404601, false, 100},
    {404602, false, 100},
    {404705, false, 100},
    {404706, false, 100},
    {404805, false, 100},
    {404806, false, 100},
    {404905, false, 100},
    {405005, false, 100},
    // those of levels 51-80: the props, traps and hazards that their kill totals leave out,
    // and the companion that level 74's single target stands beside
    {405104, false, 100},
    {405207, false, 100},
    {405208, false, 100},
    {405305, false, 100},
    {405605, false, 100},
    {405705, false, 100},
    {405706, false, 100},
    {405808, false, 100},
    {405809, false, 100},
    {405905, false, 100},
    {405906, false, 100},
    {406005, false, 100},
    {406006, false, 100},
    {406007, false, 100},
    {406204, false, 100},
    {406205, false, 100},
    {406304, false, 100},
    {406305, false, 100},
    {406403, false, 100},
    {406404, false, 100},
    {406605, false, 100},
    {406606, false, 100},
    {406705, false, 100},
    {406706, false, 100},
    {406805, false, 100},
    {406806, false, 100},
    {407005, false, 100},
    {407006, false, 100},
    {407007, false, 100},
    {407104, false, 100},
    {407206, false, 100},
    {407405, false, 100},
    {407605, false, 100},
    {407606, false, 100},
    {407705, false, 100},
    {407706, false, 100},
    {407905, false, 100},
    {408005, false, 100},
    {408006, false, 100},
};

// Types that run a behaviour of their own: the archers that the levels order to attack (the
// trap of tutorial 3, the turret of level 4), the standing goblin of tutorial 1 and the golden
// goblin of tutorial 2.
struct BehaviourRow {
  int type;
  int aiId;
};

constexpr BehaviourRow kOwnBehaviours[] = {
    {100305, 101702},
    {400404, 101702},
    {100101, 100101},
    {100202, 1002001},
};

// The boss behaviours, in the order in which the levels' bosses take them in turn, so that each
// runs in some level.
constexpr int kBossBehaviours[] = {6001,  6002,  6003,  60051, 60052, 60053, 60054, 60055,
                                   60056, 60057, 60058, 60059, 60060, 60061, 60062, 60063};

// The levels' bosses, one row each: the type and the boss behaviour it runs, the boss
// behaviours taken in turn in level order. A boss of a level made from the seven-wave template
// (levels 81-200) is its slot 4 type and takes its turn by its level instead of a row.
constexpr BehaviourRow kBosses[] = {
    {100304, 6001},   // tutorial 3
    {400102, 6002},   // level 1
    {400202, 6003},   // level 2
    {400303, 60051},  // level 3
    {400503, 60052},  // level 5
    {400602, 60053},  // level 6
    {400603, 60054},  // level 6
    {400704, 60055},  // level 7
    {400903, 60056},  // level 9
    {401004, 60057},  // level 10
    {401103, 60058},  // level 11
    {401203, 60059},  // level 12
    {401204, 60060},  // level 12
    {401303, 60061},  // level 13
    {401401, 60062},  // level 14
    {401402, 60063},  // level 14
    {401403, 6001},   // level 14
    {401504, 6002},   // level 15
    {401704, 6003},   // level 17
    {401805, 60051},  // level 18
    {401806, 60052},  // level 18
    {401903, 60053},  // level 19
    {402004, 60054},  // level 20
    {402103, 60055},  // level 21
    {402203, 60056},  // level 22
    {402304, 60057},  // level 23
    {402504, 60058},  // level 25
    {402603, 60059},  // level 26
    {402704, 60060},  // level 27
    {402804, 60061},  // level 28
    {402904, 60062},  // level 29
    {403004, 60063},  // level 30
    {403102, 6001},   // level 31
    {403103, 6002},   // level 31
    {403104, 6003},   // level 31
    {403303, 60051},  // level 33
    {403403, 60052},  // level 34
    {403404, 60053},  // level 34
    {403504, 60054},  // level 35
    {403603, 60055},  // level 36
    {403604, 60056},  // level 36
    {403703, 60057},  // level 37
    {403704, 60058},  // level 37
    {403904, 60059},  // level 39
    {404003, 60060},  // level 40
    {404102, 60061},  // level 41
    {404204, 60062},  // level 42
    {404306, 60063},  // level 43
    {404504, 6001},   // level 45
    {404605, 6002},   // level 46
    {404606, 6003},   // level 46
    {404704, 60051},  // level 47
    {404804, 60052},  // level 48
    {404904, 60053},  // level 49
    {405004, 60054},  // level 50
    {405103, 60055},  // level 51
    {405304, 60056},  // level 53
    {405403, 60057},  // level 54
    {405404, 60058},  // level 54
    {405504, 60059},  // level 55
    {405704, 60060},  // level 57
    {405807, 60061},  // level 58
    {405904, 60062},  // level 59
    {406004, 60063},  // level 60
    {406104, 6001},   // level 61
    {406203, 6002},   // level 62
    {406302, 6003},   // level 63
    {406504, 60051},  // level 65
    {406603, 60052},  // level 66
    {406604, 60053},  // level 66
    {406704, 60054},  // level 67
    {406904, 60055},  // level 69
    {407004, 60056},  // level 70
    {407103, 60057},  // level 71
    {407303, 60058},  // level 73
    {407504, 60059},  // level 75
    {407806, 60060},  // level 78
    {407904, 60061},  // level 79
    {408004, 60062},  // level 80
};

// The generic monsters, one of which every other counted type of a level runs.
constexpr int kGeneric[] = {2001, 20011, 20012, 20013, 20032, 20033};

// Levels number their types (1000 + tutorial) x 100 + serial for the tutorials and
// (4000 + level) x 100 + serial for levels 1-200.
bool numberedForALevel(int type) {
  int prefix = type / 100;
  return type > 0 && ((prefix >= 1001 && prefix <= 1003) || (prefix >= 4001 && prefix <= 4200));
}

// The template's levels place their bosses from slot 4, and the template's rows number their
// types after the level like the others.
bool templateBoss(int type) {
  int level = type / 100 - 4000;
  return level >= 81 && level <= 200 && type % 100 == 4;
}

const BehaviourRow* rowOf(std::span<const BehaviourRow> rows, int type) {
  auto it = std::find_if(rows.begin(), rows.end(),
                         [type](const BehaviourRow& r) { return r.type == type; });
  return it != rows.end() ? &*it : nullptr;
}

// A table's rows ordered by type, for a binary search: every level places its monsters through
// these tables. A type listed twice would make the order choose between its rows.
template <class Row, std::size_t N, class Key>
constexpr std::array<Row, N> sortedBy(const Row (&rows)[N], Key key) {
  std::array<Row, N> out{};
  std::copy(std::begin(rows), std::end(rows), out.begin());
  std::sort(out.begin(), out.end(), [key](const Row& a, const Row& b) { return key(a) < key(b); });
  return out;
}

template <class Row, std::size_t N, class Key>
constexpr bool distinct(const std::array<Row, N>& rows, Key key) {
  return std::adjacent_find(rows.begin(), rows.end(), [key](const Row& a, const Row& b) {
           return key(a) == key(b);
         }) == rows.end();
}

constexpr auto typeKey = [](const TypeRow& r) { return r.id; };
constexpr auto behaviourKey = [](const BehaviourRow& r) { return r.type; };
constexpr auto kTypesById = sortedBy(kTypes, typeKey);
constexpr auto kBossesByType = sortedBy(kBosses, behaviourKey);
static_assert(distinct(kTypesById, typeKey) && distinct(kBossesByType, behaviourKey));

template <class Row, std::size_t N, class Key>
const Row* sortedRowOf(const std::array<Row, N>& rows, int type, Key key) {
  auto it = std::lower_bound(rows.begin(), rows.end(), type,
                             [key](const Row& r, int t) { return key(r) < t; });
  return it != rows.end() && key(*it) == type ? &*it : nullptr;
}

int behaviourOf(const MonsterType& t) {
  if (const BehaviourRow* own = rowOf(kOwnBehaviours, t.id))
    return own->aiId;
  if (!t.counted || !numberedForALevel(t.id))
    return 0;
  if (const BehaviourRow* boss = sortedRowOf(kBossesByType, t.id, behaviourKey))
    return boss->aiId;
  if (templateBoss(t.id))
    return kBossBehaviours[static_cast<std::size_t>(t.id / 100 - 4000) %
                           std::size(kBossBehaviours)];
  return kGeneric[static_cast<std::size_t>(t.id) % std::size(kGeneric)];
}

}  // namespace

MonsterType monsterType(int id) {
  MonsterType t;
  t.id = id;
  if (const TypeRow* row = sortedRowOf(kTypesById, id, typeKey)) {
    t.counted = row->counted;
    t.hp = row->hp;
  }
  t.aiId = behaviourOf(t);
  return t;
}

}  // namespace arpg::sim
