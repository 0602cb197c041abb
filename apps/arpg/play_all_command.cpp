#include "play_all_command.hpp"

#include <utility>

#include "asset_root_setting.hpp"
#include "runtime/format.hpp"
#include "script/copy/level_file.hpp"
#include "script/modules.hpp"
#include "sim/level_runs.hpp"
#include "sim/session.hpp"
#include "startup_check.hpp"

namespace arpg::cli {

namespace {
constexpr double kAutoLimitMs = 30 * 60 * 1000;
}  // namespace

int playAllCommand(std::uint32_t seed, std::ostream& out, std::ostream& err) {
  sim::SessionOptions options;
  options.seed = seed;
  options.assetRoot = assetRoot();
  options.logSink = [&err](std::string_view line) { err << "log: " << line << "\n"; };
  // One script state serves every level in turn, as one run of the game does.
  sim::Session session(script::allModules(), std::move(options));
  if (!startedOrSaid(session, err))
    return 1;
  int code = 0;
  for (const script::copy::LevelSlot& level : script::copy::levelsOf(session.state())) {
    sim::LevelRun run = sim::playToResult(session, level.modulePath, seed, kAutoLimitMs);
    if (!run.loaded) {
      out << level.name << " not loaded\n";
      code = 1;
      continue;
    }
    std::string_view result =
        run.outcome == sim::Outcome::Running ? "unfinished" : sim::outcomeName(run.outcome);
    out << level.name << " " << result << " at " << runtime::formatNumber(run.ms) << " ms, "
        << run.kills << " kills, " << run.spawns << " spawns\n";
    if (!sim::endedAsExpected(run)) {
      err << "arpg: level " << level.name << " ended " << result << ", not "
          << (run.timed ? "win or time_over" : "win") << "\n";
      code = 1;
    }
  }
  return code;
}

}  // namespace arpg::cli
