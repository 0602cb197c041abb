// One think of a generic monster: the name-based call of doThink_2001, its graph interpreted,
// for one object of a level scene that has an enemy to choose.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace {

using arpg::runtime::Args;
using arpg::runtime::State;
using arpg::runtime::Value;
using arpg::runtime::ValueList;
namespace ai = arpg::script::ai_obj;

constexpr int kType = 100201;  // one skill of reach 160

void BM_Think2001(benchmark::State& bench) {
  arpg::runtime::ModuleRegistry registry;
  arpg::script::registerAllModules(registry);
  arpg::sim::Session* sessionPtr = nullptr;
  registry.add("bench/one_monster", [&sessionPtr](State& s) {
    s.define("loadConfig", [&sessionPtr](State&, Args) -> ValueList {
      auto& battle = sessionPtr->battle();
      battle.setTotalWave(1);
      battle.setMapRange(0, 6000, 0, 320);
      battle.setPlayerPos(3000, 100);
      return {};
    });
    s.define("newWaveEnemy", [&sessionPtr](State&, Args) -> ValueList {
      sessionPtr->battle().addMonster(kType, 100, 3300, 100, 0);
      return {};
    });
    s.define("checkWaveResult", [](State&, Args) -> ValueList { return Value(false); });
    s.define("checkBtResult", [](State&, Args) -> ValueList { return Value(0); });
  });
  arpg::sim::SessionOptions options;
  arpg::sim::Session session(registry, options);
  sessionPtr = &session;
  session.ai().assignBehaviour(kType, 2001);
  session.battle().startLevel("bench/one_monster");
  session.ai().update();  // creation: doInit_2001
  State& state = session.state();
  std::vector<double> indices = ai::aiStore(state).indices();
  if (indices.size() != 1) {
    bench.SkipWithError("the scene has no object running behaviour 2001");
    return;
  }
  const Value me(indices.front());
  ai::AiRecord& rec = *ai::aiStore(state).find(indices.front());
  for (auto _ : bench) {
    // An empty queue, so that every think walks the graph rather than a queued group.
    rec.nextActions.clear();
    state.call("aiLazyInit", {me});
    state.call("doThink_2001", {});
  }
}
BENCHMARK(BM_Think2001)->Unit(benchmark::kNanosecond);

}  // namespace
