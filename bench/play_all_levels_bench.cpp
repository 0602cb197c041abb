// Every level there is, played once to its result by the stand-in's automatic player: load,
// waves, evaluations and timers in one session, as `arpg play all` plays them.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script/copy/level_file.hpp"
#include "script/modules.hpp"
#include "sim/level_runs.hpp"
#include "sim/session.hpp"

namespace {

using arpg::script::copy::LevelSlot;
using arpg::sim::LevelRun;

constexpr double kLimitMs = 30 * 60 * 1000;
constexpr std::uint32_t kSeed = 1;

double heapInUse() {
  return static_cast<double>(mallinfo2().uordblks);
}

void BM_PlayAllLevels(benchmark::State& st) {
  arpg::sim::Session session(arpg::script::allModules());
  // No one reads the host log here: its kept lines, bounded as they are, would count as growth.
  session.state().log().setKeep(0);
  const std::vector<LevelSlot> levels = arpg::script::copy::levelsOf(session.state());
  auto playAll = [&](std::int64_t& kills) {
    for (const LevelSlot& level : levels) {
      LevelRun run = arpg::sim::playToResult(session, level.modulePath, kSeed, kLimitMs);
      if (!arpg::sim::endedAsExpected(run)) {
        st.SkipWithError(("level " + level.name + " did not end as expected").c_str());
        return false;
      }
      kills += run.kills;
    }
    return true;
  };
  // A first round loads what every level needs once per process; what the state holds after it
  // must not grow with the rounds that follow.
  std::int64_t kills = 0;
  if (!playAll(kills))
    return;
  kills = 0;
  double heapBefore = heapInUse();
  for (auto _ : st) {
    if (!playAll(kills))
      return;
  }
  st.counters["heap_before"] = heapBefore;
  st.counters["heap_after"] = heapInUse();
  auto n = static_cast<double>(levels.size());
  st.counters["levels"] = n;
  // The cost of one level on average: flat when it does not grow with the levels there are.
  st.counters["per_level"] =
      benchmark::Counter(n * static_cast<double>(st.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  st.counters["kills"] = static_cast<double>(kills) / static_cast<double>(st.iterations());
}
BENCHMARK(BM_PlayAllLevels)->Unit(benchmark::kMillisecond);

// Level 2 alone, in a fresh session (0) and in one that has played every level first (1): the
// same cost shows that what earlier levels leave behind does not slow the next.
void BM_PlayLevel2(benchmark::State& st) {
  arpg::sim::Session session(arpg::script::allModules());
  if (st.range(0) == 1) {
    for (const LevelSlot& level : arpg::script::copy::levelsOf(session.state()))
      arpg::sim::playToResult(session, level.modulePath, kSeed, kLimitMs);
  }
  for (auto _ : st)
    benchmark::DoNotOptimize(arpg::sim::playToResult(session, "copy/copy_10021", kSeed, kLimitMs));
}
BENCHMARK(BM_PlayLevel2)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
