#pragma once

#include <optional>
#include <span>
#include <vector>

#include "content/schema.hpp"
#include "runtime/state.hpp"

namespace arpg::script::ai_obj {

// One skill of a monster's list: the skill table key and its weight (absent in some rows).
struct MonsterSkillRow {
  double skillID = 0;
  std::optional<double> rate;
};

// One monster type: its camp and its skills in order.
struct MonsterRow {
  double id = 0;
  double camp = 0;
  std::vector<MonsterSkillRow> skills;
};

// One row of the skill table: the host's skill index, its reach and its cooldown (ms).
struct SkillRow {
  double id = 0;
  double idx = 0;
  double rangeX = 0;
  double rangeY = 0;
  double cd = 0;
};

// The files of the skill tables under the asset root.
inline constexpr std::string_view kMonsterSkillFile = "ai_skill/monsters.records";
inline constexpr std::string_view kSkillFile = "ai_skill/skills.records";

// The forms of the two files' records.
const content::Schema<MonsterRow>& monsterSchema();
const content::Schema<SkillRow>& skillSchema();

// The skills of a monster data-table id in order; none when the id has no row.
std::optional<std::span<const MonsterSkillRow>> monsterSkills(runtime::State& state,
                                                              double monsterId);
const SkillRow* skillRow(runtime::State& state, double skillId);

// The body of `ai_obj/ai_skill`: defines `ai_monsterSkillTab`, `ai_skillTab` and `ai_campTab`
// from the rows of the two files.
void aiSkillModule(runtime::State& state);

}  // namespace arpg::script::ai_obj
