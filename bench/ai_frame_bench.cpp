// One frame of scripted movement for a crowd: every object's wander callback, called by name
// through the stand-in AI host, advancing a multi-leg path.
#include <benchmark/benchmark.h>

#include <array>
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
long pathsWalked = 0;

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

// A behaviour that walks a zigzag of eight short legs from its birth point, turning at each
// leg end, and starts it again whenever it ends: a steady frame has objects ending legs,
// turning, finishing their path and thinking a new one. Leg lengths differ between objects,
// so their leg ends fall in different frames.
void walk(State& st) {
  auto& p = ai::myAiObj(st).propertys;
  double leg = 40 + double(static_cast<long>(p.myID) % 7) * 10;
  std::array<double, 9 * 4> posArr{};
  for (std::size_t i = 0; i <= 8; ++i) {
    double code =
        i % 4 == 3 ? ai::facing::kTravel : (i % 2 ? ai::facing::kRight : ai::facing::kLeft);
    posArr[i * 4] = p.bornX + double(i % 2) * leg;
    posArr[i * 4 + 1] = p.bornY + double(i % 3) * 4;
    posArr[i * 4 + 2] = code;
  }
  ai::aiMakeMoveToData(st, posArr, p.speed * p.speedScale);
}

void walkerModule(State& s) {
  s.define("doInit_900101", [](State& st, Args) -> ValueList {
    ai::aiInitMyAiObj(st);
    walk(st);
    return {};
  });
  s.define("doThink_900101", [](State& st, Args) -> ValueList {
    ++pathsWalked;
    walk(st);
    return {};
  });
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
  // A first round of every path, so that each record's storage has grown to its size.
  for (int i = 0; i < 200; ++i)
    session.ai().update();
  long before = allocations.load();
  long pathsBefore = pathsWalked;
  long frames = 0;
  for (auto _ : bench) {
    session.ai().update();
    ++frames;
  }
  bench.counters["allocs_per_frame"] =
      frames ? double(allocations.load() - before) / double(frames) : 0;
  bench.counters["objects"] = kObjects;
  // Eight legs a path: every path ended is eight leg ends and their turns.
  bench.counters["paths_per_frame"] =
      frames ? double(pathsWalked - pathsBefore) / double(frames) : 0;
}
BENCHMARK(BM_AiFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
