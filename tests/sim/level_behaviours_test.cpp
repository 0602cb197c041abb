// Every built level played in one script state, as `arpg play all` plays them: with every scripted
// monster running its behaviour, each level still ends as it should, no AI module it loads is
// missing or refused, every monster that chooses skills has some, and every monster whose
// behaviour closes in with skill 0 has a skill of that index to measure its reach by.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "script/ai_obj/ai_skill.hpp"
#include "script/copy/level_file.hpp"
#include "script/modules.hpp"
#include "sim/level_runs.hpp"
#include "sim/monster_data.hpp"
#include "sim/session.hpp"

namespace arpg::sim {
namespace {

TEST(LevelBehaviours, EveryLevelEndsAsExpectedWithNoBehaviourMissing) {
  std::vector<std::string> log;
  SessionOptions options;
  options.assetRoot = ARPG_TEST_ASSETS;
  options.logSink = [&log](std::string_view line) { log.emplace_back(line); };
  Session session(script::allModules(), std::move(options));
  std::vector<script::copy::LevelSlot> levels = script::copy::levelsOf(session.state());
  ASSERT_FALSE(levels.empty());
  // A monster whose behaviour finds no skill row chooses none: it never attacks and thinks again
  // on every frame. Only the archers, which attack on the levels' orders, go without.
  constexpr int kArcher = 101702;
  const std::set<int> approachWithSkillZero = {6001,  6002,  6003,  60051, 60052,
                                               60053, 60054, 60055, 60056};
  std::set<int> typesSeen;
  for (const script::copy::LevelSlot& level : levels) {
    std::size_t from = log.size();
    LevelRun run = playToResult(session, level.modulePath, 1, 30 * 60 * 1000);
    EXPECT_TRUE(run.loaded) << level.name;
    EXPECT_TRUE(endedAsExpected(run)) << level.name;
    for (std::size_t i = from; i < log.size(); ++i) {
      const std::string& line = log[i];
      bool aiModule = line.rfind("ai_obj/", 0) == 0 || line.rfind("ai/", 0) == 0;
      EXPECT_FALSE(aiModule && (line.find("no behaviour") != std::string::npos ||
                                line.find("not registered") != std::string::npos))
          << level.name << ": " << line;
    }
    for (const BattleObject& o : session.battle().objects()) {
      int aiId = monsterType(session.state(), o.type).aiId;
      if (aiId == 0 || aiId == kArcher || !typesSeen.insert(o.type).second)
        continue;
      auto skills = script::ai_obj::monsterSkills(session.state(), o.type);
      EXPECT_TRUE(skills && !skills->empty()) << level.name << ": monster " << o.type;
      if (skills && approachWithSkillZero.count(aiId)) {
        bool hasSkillZero = std::any_of(skills->begin(), skills->end(), [&](const auto& row) {
          const script::ai_obj::SkillRow* skill =
              script::ai_obj::skillRow(session.state(), row.skillID);
          return skill && skill->idx == 0;
        });
        EXPECT_TRUE(hasSkillZero) << level.name << ": monster " << o.type << " runs " << aiId;
      }
    }
  }
}

}  // namespace
}  // namespace arpg::sim
