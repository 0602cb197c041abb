#include "script/ai_obj/ai_skill.hpp"

#include <map>
#include <string_view>
#include <vector>

#include "runtime/table.hpp"

namespace arpg::script::ai_obj {

using runtime::State;
using runtime::Table;
using runtime::Value;

namespace {

constexpr std::string_view kPath = "ai_obj/ai_skill";
constexpr double kMonsterCamp = 3;
constexpr double kTrapCamp = 4;

struct Tables {
  std::map<double, std::vector<MonsterSkillRow>> monsterSkills;  // in id order
  std::map<double, SkillRow> skills;
  std::map<double, double> camps;
};

// A skill shape that the generated monsters share: reach, cooldown and weight.
struct Profile {
  double rangeX, rangeY, cd, rate;
};

// Melee strikes, lunges and ranged casts of the monsters of the first chapter.
constexpr Profile kProfiles[] = {
    {150, 45, 0, 1000},   {180, 50, 0, 900},     {220, 60, 1500, 700}, {320, 70, 3000, 600},
    {420, 90, 5000, 450}, {600, 140, 8000, 300}, {260, 80, 2500, 800}, {900, 300, 10000, 200},
};

void addSkill(Tables& t, double monsterId, double skillId, const SkillRow& row,
              std::optional<double> rate) {
  t.skills[skillId] = row;
  t.monsterSkills[monsterId].push_back(MonsterSkillRow{skillId, rate});
}

// Level LL numbers its monster types (4000 + LL) x 100 + serial; a monster's skills are numbered
// after it (type x 100 + k) and its host skill indices run from 1. The export covers the six
// types of each level of the first chapter: serials 1-3 are ordinary, 4 and 5 elite, 6 the boss.
void addLevelMonsters(Tables& t) {
  for (int level = 1; level <= 10; ++level) {
    for (int serial = 1; serial <= 6; ++serial) {
      double id = (4000 + level) * 100 + serial;
      int count = serial <= 3 ? 1 + (level + serial) % 2 : serial == 6 ? 3 : 2;
      for (int k = 1; k <= count; ++k) {
        const Profile& p = kProfiles[(level * 3 + serial * 5 + k * 2) % std::size(kProfiles)];
        double skillId = id * 100 + k;
        addSkill(t, id, skillId, SkillRow{double(k), p.rangeX, p.rangeY, p.cd},
                 p.rate + 10 * ((level + k) % 7));
      }
      t.camps[id] = kMonsterCamp;
    }
  }
  // The turret of level 4 fires only the skill its level orders.
  t.monsterSkills[400404].clear();
  t.camps[400404] = kTrapCamp;
}

// The tutorial levels: their monster rows carry no weights, and the trap of the third level has
// no skill of its own. One generated row names a skill that the skill export dropped.
void addTutorialMonsters(Tables& t) {
  for (int level = 1; level <= 3; ++level) {
    for (int serial = 1; serial <= 4; ++serial) {
      double id = (1000 + level) * 100 + serial;
      addSkill(t, id, id * 100 + 1, SkillRow{1, 160, 50, 0}, std::nullopt);
      if (serial >= 3)
        addSkill(t, id, id * 100 + 2, SkillRow{2, 350, 80, 4000}, std::nullopt);
      t.camps[id] = kMonsterCamp;
    }
  }
  t.monsterSkills[100104].push_back(MonsterSkillRow{10010499, std::nullopt});
  t.monsterSkills[100305];
  t.camps[100305] = kTrapCamp;
}

// Bosses and elites shared between chapters.
void addSharedMonsters(Tables& t) {
  addSkill(t, 204801, 22014001, SkillRow{1, 200, 60, 0}, 2002);
  addSkill(t, 204801, 22014002, SkillRow{2, 450, 120, 6000}, 890);
  addSkill(t, 204801, 22014003, SkillRow{3, 700, 200, 12000}, 2000);
  t.camps[204801] = kMonsterCamp;
  addSkill(t, 214016, 21401601, SkillRow{10, 1200, 600, 0}, 1500);
  addSkill(t, 214016, 21401602, SkillRow{11, 300, 90, 4000}, 800);
  t.camps[214016] = kMonsterCamp;
}

const Tables& tables() {
  static const Tables t = [] {
    Tables out;
    addTutorialMonsters(out);
    addLevelMonsters(out);
    addSharedMonsters(out);
    return out;
  }();
  return t;
}

}  // namespace

std::optional<std::span<const MonsterSkillRow>> monsterSkills(double monsterId) {
  const auto& rows = tables().monsterSkills;
  auto it = rows.find(monsterId);
  if (it == rows.end())
    return std::nullopt;
  return std::span<const MonsterSkillRow>(it->second);
}

const SkillRow* skillRow(double skillId) {
  const auto& rows = tables().skills;
  auto it = rows.find(skillId);
  return it == rows.end() ? nullptr : &it->second;
}

void aiSkillModule(State& state) {
  state.unload(kPath);
  const Tables& t = tables();
  auto monsters = Table::make();
  for (const auto& [id, rows] : t.monsterSkills) {
    auto list = Table::make();
    for (const MonsterSkillRow& r : rows) {
      auto row = Table::make();
      row->set("skillID", r.skillID);
      if (r.rate)
        row->set("rate", *r.rate);
      list->append(row);
    }
    monsters->set(Value(id), list);
  }
  auto skills = Table::make();
  for (const auto& [id, r] : t.skills) {
    auto row = Table::make();
    row->set("idx", r.idx);
    row->set("rangeX", r.rangeX);
    row->set("rangeY", r.rangeY);
    row->set("cd", r.cd);
    skills->set(Value(id), row);
  }
  auto camps = Table::make();
  for (const auto& [id, camp] : t.camps)
    camps->set(Value(id), camp);
  state.setGlobal("ai_monsterSkillTab", monsters);
  state.setGlobal("ai_skillTab", skills);
  state.setGlobal("ai_campTab", camps);
}

}  // namespace arpg::script::ai_obj
