// Costs of the host boundary and of a whole battle in the stand-in host.
#include <benchmark/benchmark.h>

#include "runtime/function.hpp"
#include "runtime/state.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace {

using arpg::runtime::Args;
using arpg::runtime::State;
using arpg::runtime::Value;
using arpg::runtime::ValueList;

void BM_CallGlobalByName(benchmark::State& bm) {
  arpg::runtime::ModuleRegistry registry;
  State state(registry);
  state.define("AtkSum", [](State&, Args a) {
    return ValueList(Value(arpg::runtime::arg(a, 0).number() + arpg::runtime::arg(a, 1).number()));
  });
  double x = 1;
  for (auto _ : bm) {
    ValueList r = state.call("AtkSum", {x, 2.0});
    x = r.first().number() - 1;
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_CallGlobalByName);

// From the load of the level module to the result; the layer's start-up ran once before, as
// it does once per game.
void BM_Level2Battle(benchmark::State& bm) {
  arpg::sim::Session session(arpg::script::allModules());
  auto& battle = session.battle();
  for (auto _ : bm) {
    battle.startLevel("copy/copy_10021");
    battle.autoPlay(600000);
    benchmark::DoNotOptimize(battle.outcome());
  }
}
BENCHMARK(BM_Level2Battle)->Unit(benchmark::kMicrosecond);

}  // namespace
