/*
 * Starts one session, plays the levels of its state in the order levelsOf gives them, and prints a
 * result line for each. A level that does not load or ends against its rules sets the exit code to
 * 1 but does not stop the loop, so the rest still play. Results go to `out`, complaints and the
 * closing summary to `err`. A failed start-up returns 1 before any level is played.
 */
#include "play_all_command.hpp"

#include <cstdio>
#include <ctime>
#include <utility>

#include "asset_root_setting.hpp"
#include "command_log.hpp"
#include "runtime/format.hpp"
#include "script/copy/level_file.hpp"
#include "script/modules.hpp"
#include "sim/level_runs.hpp"
#include "sim/session.hpp"
#include "startup_check.hpp"

namespace arpg::cli {

namespace {
// 1,800,000 ms, the limit handed to the run of each level.
constexpr double kAutoLimitMs = 30 * 60 * 1000;
}  // namespace

int playAllCommand(std::uint32_t seed, std::ostream& out, std::ostream& err, bool log) {
  sim::SessionOptions options;
  options.seed = seed;
  options.assetRoot = assetRoot();
  CommandLog commandLog(err, log);
  options.logSink = commandLog.sink();
  // One script state serves every level in turn, as one run of the game does.
  sim::Session session(script::allModules(), std::move(options));
  if (!startedOrSaid(session, err, commandLog))
    return 1;
  // Taken after the start-up, so the CPU time in the summary leaves the start-up out.
  const std::clock_t cpuStart = std::clock();
  int code = 0;
  int levels = 0, won = 0, byTime = 0, failed = 0;
  for (const script::copy::LevelSlot& level : script::copy::levelsOf(session.state())) {
    sim::LevelRun run = sim::playToResult(session, level.modulePath, seed, kAutoLimitMs);
    // Counted before the load check, so levels = won + byTime + failed also holds when a level
    // does not load.
    ++levels;
    if (!run.loaded) {
      out << level.name << " not loaded\n";
      code = 1;
      ++failed;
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
      ++failed;
    } else if (run.outcome == sim::Outcome::Win) {
      ++won;
    } else {
      ++byTime;
    }
  }
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  char cpu[32];
  std::snprintf(cpu, sizeof cpu, "%.1f", cpuSeconds);
  err << "play all: " << levels << " levels, " << won << " won, " << byTime << " ended by time, "
      << failed << " failed, " << cpu << " s of CPU time\n";
  return code;
}

}  // namespace arpg::cli
