/*
 * Reads the monster and skill rows through two schemas and offers them in two ways: typed lookups
 * by id for C++ callers, and three global tables for scripts. Both go through one per-state cache
 * of the loaded rows, so they work from the same data. Where a file gave no row set, the lookups
 * answer none and the globals built from it are empty tables.
 */
#include "script/ai_obj/ai_skill.hpp"

#include <string_view>

#include "content/schema.hpp"
#include "content/shared_rows.hpp"
#include "runtime/table.hpp"

namespace arpg::script::ai_obj {

using runtime::State;
using runtime::Table;
using runtime::Value;

namespace {

constexpr std::string_view kPath = "ai_obj/ai_skill";

// Only skillID is required: a row may leave out its rate, and the optional member then stays
// empty.
const content::Schema<MonsterSkillRow> kMonsterSkillSchema{
    "skill",
    {
        content::Field<MonsterSkillRow>("skillID", &MonsterSkillRow::skillID).required(),
        {"rate", &MonsterSkillRow::rate},
    }};

const content::Schema<MonsterRow> kMonsterSchema{
    "monster",
    {
        {"id", &MonsterRow::id},
        content::Field<MonsterRow>("camp", &MonsterRow::camp).required(),
        {"skills", &MonsterRow::skills, kMonsterSkillSchema},
    }};

const content::Schema<SkillRow> kSkillSchema{
    "skill",
    {
        {"id", &SkillRow::id},
        content::Field<SkillRow>("idx", &SkillRow::idx).required(),
        content::Field<SkillRow>("rangeX", &SkillRow::rangeX).required(),
        content::Field<SkillRow>("rangeY", &SkillRow::rangeY).required(),
        content::Field<SkillRow>("cd", &SkillRow::cd).required().range(0, 1e9),
    }};

}  // namespace

const content::Schema<MonsterRow>& monsterSchema() {
  return kMonsterSchema;
}

const content::Schema<SkillRow>& skillSchema() {
  return kSkillSchema;
}

namespace {

// What rowsFor answered for the state, kept: it answers a state the same rows for its whole
// life, and every object made reads them.
struct SkillRowsSeen {
  // Null means not asked for yet. A file that was asked for but gave no rows has a pointer here
  // whose rows are null, so it is not asked for again.
  const content::Loaded<MonsterRow>* monsters = nullptr;
  const content::Loaded<SkillRow>* skills = nullptr;
};

const content::RowSet<MonsterRow>* monsters(State& state) {
  SkillRowsSeen& seen = state.service<SkillRowsSeen>();
  if (!seen.monsters)
    seen.monsters = &content::rowsFor(state, kMonsterSkillFile, kMonsterSchema);
  return seen.monsters->rows.get();
}

const content::RowSet<SkillRow>* skills(State& state) {
  SkillRowsSeen& seen = state.service<SkillRowsSeen>();
  if (!seen.skills)
    seen.skills = &content::rowsFor(state, kSkillFile, kSkillSchema);
  return seen.skills->rows.get();
}

}  // namespace

// A monster that has a row but no skills gives an empty span, which is not the same answer as
// none. The span looks into the row's own vector and copies nothing.
std::optional<std::span<const MonsterSkillRow>> monsterSkills(State& state, double monsterId) {
  const content::RowSet<MonsterRow>* rows = monsters(state);
  const MonsterRow* row = rows ? rows->find(monsterId) : nullptr;
  if (!row)
    return std::nullopt;
  return std::span<const MonsterSkillRow>(row->skills);
}

// Null covers both an unknown id and a file without rows.
const SkillRow* skillRow(State& state, double skillId) {
  const content::RowSet<SkillRow>* rows = skills(state);
  return rows ? rows->find(skillId) : nullptr;
}

void aiSkillModule(State& state) {
  state.unload(kPath);
  auto monsterTab = Table::make();
  auto camps = Table::make();
  if (const content::RowSet<MonsterRow>* rows = monsters(state)) {
    for (const MonsterRow& m : rows->rows()) {
      auto list = Table::make();
      for (const MonsterSkillRow& r : m.skills) {
        auto row = Table::make();
        row->set("skillID", r.skillID);
        // As in the typed row, a missing rate stays missing: the script finds no key, not a 0.
        if (r.rate)
          row->set("rate", *r.rate);
        list->append(row);
      }
      monsterTab->set(Value(m.id), list);
      camps->set(Value(m.id), m.camp);
    }
  }
  auto skillTab = Table::make();
  if (const content::RowSet<SkillRow>* rows = skills(state)) {
    for (const SkillRow& r : rows->rows()) {
      auto row = Table::make();
      row->set("idx", r.idx);
      row->set("rangeX", r.rangeX);
      row->set("rangeY", r.rangeY);
      row->set("cd", r.cd);
      skillTab->set(Value(r.id), row);
    }
  }
  // Assigned once all three tables are filled. They are tables even when a file gave no rows, so a
  // script can index them either way.
  state.setGlobal("ai_monsterSkillTab", monsterTab);
  state.setGlobal("ai_skillTab", skillTab);
  state.setGlobal("ai_campTab", camps);
}

}  // namespace arpg::script::ai_obj
