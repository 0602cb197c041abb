#include "sim/level_runs.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

namespace arpg::sim {

namespace {

constexpr std::string_view kLevelPrefix = "copy/copy_1";

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int numberOf(std::string_view s) {
  int n = 0;
  std::from_chars(s.data(), s.data() + s.size(), n);
  return n;
}

}  // namespace

// Numbered levels are `copy/copy_1<three digits>1`, the tutorials `copy/copy_100<n>`.
std::vector<LevelName> listLevels(const runtime::ModuleRegistry& modules) {
  struct Found {
    int order;
    LevelName level;
  };
  std::vector<Found> found;
  for (const std::string& path : modules.paths()) {
    std::string_view p = path;
    if (p.substr(0, kLevelPrefix.size()) != kLevelPrefix)
      continue;
    std::string_view rest = p.substr(kLevelPrefix.size());
    if (rest.size() == 4 && digits(rest) && rest.back() == '1' && rest != "0001") {
      int n = numberOf(rest.substr(0, 3));
      found.push_back(Found{1000 + n, LevelName{std::to_string(n), path}});
    } else if (rest.size() == 3 && digits(rest) && rest.substr(0, 2) == "00" && rest[2] != '0') {
      int n = rest[2] - '0';
      found.push_back(Found{n, LevelName{"t" + std::to_string(n), path}});
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.order < b.order; });
  std::vector<LevelName> out;
  out.reserve(found.size());
  for (Found& f : found)
    out.push_back(std::move(f.level));
  return out;
}

bool endedAsExpected(const LevelRun& run) {
  if (!run.loaded)
    return false;
  return run.outcome == Outcome::Win || (run.timed && run.outcome == Outcome::TimeOver);
}

LevelRun playToResult(Session& session, std::string_view path, std::uint32_t seed, double limitMs) {
  session.seed(seed);
  BattleHost& battle = session.battle();
  LevelRun run;
  run.loaded = battle.startLevel(path);
  if (!run.loaded)
    return run;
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
