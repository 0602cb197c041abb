#pragma once

#include <optional>
#include <span>

#include "runtime/state.hpp"

namespace arpg::script::ai_obj {

// One skill of a monster's list: the skill table key and its weight (absent in some rows).
struct MonsterSkillRow {
  double skillID = 0;
  std::optional<double> rate;
};

// One row of the skill table: the host's skill index, its reach and its cooldown (ms).
struct SkillRow {
  double idx = 0;
  double rangeX = 0;
  double rangeY = 0;
  double cd = 0;
};

// The skills of a monster data-table id in order; none when the id has no row.
std::optional<std::span<const MonsterSkillRow>> monsterSkills(double monsterId);
const SkillRow* skillRow(double skillId);

// The body of `ai_obj/ai_skill`: defines `ai_monsterSkillTab`, `ai_skillTab` and `ai_campTab`.
void aiSkillModule(runtime::State& state);

}  // namespace arpg::script::ai_obj
