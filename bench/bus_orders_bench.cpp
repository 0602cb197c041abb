// One frame of level 4's volley: its period-0 check gives twelve attack orders through the event
// bus, each heard by the twelve stationary archers (behaviour 101702) that listen for them.
#include <benchmark/benchmark.h>

#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/copy/editor_level.hpp"
#include "script/modules.hpp"
#include "script/xx_global.hpp"
#include "sim/session.hpp"

namespace {

using arpg::runtime::Value;

void BM_ArcherVolley(benchmark::State& bench) {
  arpg::sim::Session session(arpg::script::allModules());
  session.state().log().setKeep(0);
  if (!session.battle().startLevel(arpg::script::copy::levelPath(4))) {
    bench.SkipWithError("level 4 did not start");
    return;
  }
  session.ai().update();  // the archers' doInit: each adds its listener
  arpg::runtime::State& state = session.state();
  if (arpg::script::eventBus(state).count(Value("copy"), Value("atk")) != 12) {
    bench.SkipWithError("level 4 has not twelve archers listening");
    return;
  }
  for (auto _ : bench)
    state.call("_skillUse", {});
  bench.counters["orders"] =
      benchmark::Counter(12.0 * static_cast<double>(bench.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ArcherVolley)->Unit(benchmark::kMicrosecond);

}  // namespace
