/*
 * Plays one level automatically and sums up how it ended, then judges that summary.
 */
#include "sim/level_runs.hpp"

#include <algorithm>

namespace arpg::sim {

bool endedAsExpected(const LevelRun& run) {
  if (!run.loaded)
    return false;
  return run.outcome == Outcome::Win || (run.timed && run.outcome == Outcome::TimeOver);
}

LevelRun playToResult(Session& session, std::string_view path, std::uint32_t seed, double limitMs) {
  // Seeded before the start, so that random draws made while the level loads are repeatable too.
  session.seed(seed);
  BattleHost& battle = session.battle();
  LevelRun run;
  run.loaded = battle.startLevel(path);
  if (!run.loaded)
    return run;
  // Reaching the limit leaves the outcome at Running, which endedAsExpected rejects.
  battle.autoPlay(limitMs);
  run.outcome = battle.outcome();
  run.ms = battle.now();
  run.kills = battle.kills();
  run.spawns =
      static_cast<std::size_t>(std::count_if(battle.objects().begin(), battle.objects().end(),
                                             [](const BattleObject& o) { return !o.npc; }));
  run.timed = battle.copyTime() > 0;
  return run;
}

}  // namespace arpg::sim
