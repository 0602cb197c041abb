// Start-up cost of the data tables and the cost of the readers' access forms.
#include <benchmark/benchmark.h>

#include "runtime/state.hpp"
#include "script/config/table_access.hpp"
#include "script/modules.hpp"

namespace {

using arpg::runtime::State;
using arpg::runtime::Table;

void BM_LoadDataTables(benchmark::State& bench) {
  for (auto _ : bench) {
    // A fresh State for each pass makes every load start from nothing; building and destroying it
    // is part of the measured time.
    State state(arpg::script::allModules());
    benchmark::DoNotOptimize(state.load("utils/config"));
  }
}
BENCHMARK(BM_LoadDataTables)->Unit(benchmark::kMillisecond);

void BM_SignInKeyWalk(benchmark::State& bench) {
  State state(arpg::script::allModules());
  state.load("utils/config");
  // Loading and the table lookup stay outside the loop, so only the key walk with its TeamId
  // filter is timed.
  auto table = state.global("festival_sign_base").table();
  for (auto _ : bench) {
    auto rows = arpg::script::config::keyWalk(
        *table, [](const Table& r) { return r.get("TeamId").number() == 12; });
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_SignInKeyWalk);

}  // namespace
