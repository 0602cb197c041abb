// One frame of scripted movement for a crowd: every object's wander callback, called by name
// through the stand-in AI host, advancing a multi-leg path.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "script/ai_obj/ai_path.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation, so that the frame can show it allocates nothing.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using arpg::runtime::Args;
using arpg::runtime::State;
using arpg::runtime::Value;
using arpg::runtime::ValueList;
namespace ai = arpg::script::ai_obj;

constexpr int kObjects = 200;
constexpr int kType = 990001;
constexpr int kAiId = 900101;

// A behaviour that walks a long zigzag of eight legs from its birth point.
void walkerModule(State& s) {
  s.define("doInit_900101", [](State& st, Args) -> ValueList {
    ai::aiInitMyAiObj(st);
    auto& p = ai::myAiObj(st).propertys;
    std::vector<double> posArr;
    for (int i = 0; i <= 8; ++i) {
      posArr.insert(posArr.end(), {p.bornX + (i % 2) * 2000.0, p.bornY + (i % 3) * 40.0, 2, 0});
    }
    ai::aiMakeMoveToData(st, posArr, 1);
    return {};
  });
  s.define("doThink_900101", [](State&, Args) -> ValueList { return {}; });
  s.define("onWander_900101", [](State& st, Args a) -> ValueList {
    if (ai::myAiObj(st).isClearAllAction)
      return Value(1);
    return Value(ai::aiWanderUpdate(st, arpg::runtime::arg(a, 0).number()));
  });
  s.define("onEvent_900101", [](State&, Args) -> ValueList { return {}; });
  s.define("doClear_900101", [](State& st, Args) -> ValueList {
    ai::aiClearMyObj(st);
    return {};
  });
}

void BM_AiFrame200(benchmark::State& bench) {
  arpg::runtime::ModuleRegistry registry;
  arpg::script::registerAllModules(registry);
  registry.add("ai_obj/ai_900101", walkerModule);
  arpg::sim::Session* sessionPtr = nullptr;
  registry.add("bench/crowd", [&sessionPtr](State& s) {
    s.define("loadConfig", [&sessionPtr](State&, Args) -> ValueList {
      auto& battle = sessionPtr->battle();
      battle.setTotalWave(1);
      battle.setMapRange(0, 6000, 0, 320);
      battle.setPlayerPos(3000, 100);
      return {};
    });
    s.define("newWaveEnemy", [&sessionPtr](State&, Args) -> ValueList {
      for (int i = 0; i < kObjects; ++i) {
        sessionPtr->battle().addMonster(kType, 100 + i, 100 + i * 10, 50 + i % 200, 0);
      }
      return {};
    });
    s.define("checkWaveResult", [](State&, Args) -> ValueList { return Value(false); });
    s.define("checkBtResult", [](State&, Args) -> ValueList { return Value(0); });
  });
  arpg::sim::SessionOptions options;
  options.modules = &registry;
  arpg::sim::Session session(options);
  sessionPtr = &session;
  session.ai().assignBehaviour(kType, kAiId);
  session.battle().startLevel("bench/crowd");
  session.ai().update();  // creation: every object starts its path
  session.ai().update();  // the first frame of each path
  long before = allocations.load();
  long frames = 0;
  for (auto _ : bench) {
    session.ai().update();
    ++frames;
  }
  bench.counters["allocs_per_frame"] =
      frames ? double(allocations.load() - before) / double(frames) : 0;
  bench.counters["objects"] = kObjects;
}
BENCHMARK(BM_AiFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
