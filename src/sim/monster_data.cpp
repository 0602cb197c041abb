#include "sim/monster_data.hpp"

#include <iterator>

#include "content/loader.hpp"
#include "content/schema.hpp"
#include "content/shared_rows.hpp"

namespace arpg::sim {

namespace {

using Row = MonsterRow;

const content::Schema<Row> kSchema{
    "monster",
    {
        content::Field<Row>("type", &Row::type).required().range(1, 2e9),
        content::Field<Row>("counted", &Row::counted).range(0, 1),
        content::Field<Row>("hp", &Row::hp).range(1, 1e9),
        content::Field<Row>("ai", &Row::ai).range(1, 2e9),
        content::Field<Row>("boss", &Row::boss).range(1, 2e9),
    }};

// The rules between the fields of a row: a type runs a behaviour of its own or a boss's, and a
// boss is counted.
content::Fault check(const Row& row) {
  if (row.ai != 0 && row.boss != 0)
    return content::Fault{".boss", "a type runs its own behaviour or a boss's, not both"};
  if (row.boss != 0 && row.counted == 0)
    return content::Fault{".boss", "belongs to a counted type: a boss counts as a kill"};
  return content::Fault{};
}

// The boss behaviours, in the order in which the levels' bosses take them in turn: the
// template levels' bosses take theirs by their level.
constexpr int kBossBehaviours[] = {6001,  6002,  6003,  60051, 60052, 60053, 60054, 60055,
                                   60056, 60057, 60058, 60059, 60060, 60061, 60062, 60063};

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

int behaviourOf(const MonsterType& t, const Row* row) {
  if (row && row->ai != 0)
    return row->ai;
  if (!t.counted || !numberedForALevel(t.id))
    return 0;
  if (row && row->boss != 0)
    return row->boss;
  if (templateBoss(t.id))
    return kBossBehaviours[static_cast<std::size_t>(t.id / 100 - 4000) %
                           std::size(kBossBehaviours)];
  return kGeneric[static_cast<std::size_t>(t.id) % std::size(kGeneric)];
}

}  // namespace

MonsterRows readMonsterRows(std::string_view text, std::string_view file) {
  return content::readRows(text, file, kSchema, check);
}

const MonsterRows& monsterRows(runtime::State& state) {
  return content::loadedFor<MonsterRows>(state, kMonsterFile, [](const runtime::AssetRoot& root) {
    return content::readUnderRoot<MonsterRows>(root, kMonsterFile, [](std::string_view text) {
      return readMonsterRows(text, kMonsterFile);
    });
  });
}

MonsterType monsterType(const MonsterRows& rows, int id) {
  MonsterType t;
  t.id = id;
  const Row* row = rows.ok() ? rows.rows->find(id) : nullptr;
  if (row) {
    t.counted = row->counted == 1;
    t.hp = row->hp;
  }
  t.aiId = behaviourOf(t, row);
  return t;
}

MonsterType monsterType(runtime::State& state, int id) {
  return monsterType(monsterRows(state), id);
}

}  // namespace arpg::sim
