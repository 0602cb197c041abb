// One frame of a crowd of 200 scripted objects through the stand-in AI host, every callback
// called by name: a walker that only advances multi-leg paths, and the generic monster 2001 of
// the game, thinking, walking, pausing and attacking in a level scene.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <new>
#include <span>
#include <vector>

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "script/ai_obj/ai_path.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace {

// The count is of the benchmark's own thread, which is the one that reads it: a plain counter,
// since the replaced operator new serves every benchmark of this binary and an atomic increment
// on each allocation would slow those that do not read it.
thread_local long allocations = 0;
long pathsWalked = 0;

}  // namespace

// Counts every allocation, so that the frame can show it allocates nothing.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  ++allocations;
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

// A monster type and the behaviour it runs in the crowd.
struct Runner {
  int type;
  int aiId;
};

// The crowd: `kObjects` monsters, object i of the runner at i mod the runners' count, from x
// `left` every `step` units and from y 50 in `rows` rows `rowStep` apart, the player at
// (3000, 100) in a map 6000 wide. A frame is one update of the AI host, or with `timed` one step
// of the battle, whose clock then runs, as pauses and attacks need.
struct Crowd {
  std::span<const Runner> runners;
  double left;
  double step;
  int rows;
  double rowStep;
  bool timed;
};

// The walkers stand in a row 2000 wide, left of the player; their paths never look at it.
constexpr Runner kWalker[] = {{kType, kAiId}};
constexpr Crowd kWalkers{kWalker, 100, 10, 200, 1, false};
// Generic monsters with one ready skill of reach 160 (type 100201's), spread over one screen
// around the player, so that they stay on screen and take it on: each think chooses between
// walking into reach to attack, circling (a pause, since the player has no record of places
// around it) and doing nothing.
constexpr Runner kGenericMonster[] = {{100201, 2001}};
constexpr Crowd kGeneric{kGenericMonster, 2450, 5.5, 5, 50, true};
// The 26 behaviours of the game, each for an ordinary monster type of its own with skills from
// the tables, placed as the generic crowd: bosses, goblins, the archer (without orders) and the
// hero's auto-play among the generic monsters, about eight objects each.
constexpr Runner kEveryBehaviour[] = {
    {100101, 100101}, {100102, 1002001}, {100103, 101702}, {100201, 11},    {100202, 2001},
    {100203, 20011},  {100301, 20012},   {100302, 20013},  {100303, 20032}, {100304, 20033},
    {400101, 6001},   {400102, 6002},    {400103, 6003},   {400104, 60051}, {400105, 60052},
    {400106, 60053},  {400201, 60054},   {400202, 60055},  {400204, 60056}, {400205, 60057},
    {400206, 60058},  {400301, 60059},   {400302, 60060},  {400303, 60061}, {400304, 60062},
    {400305, 60063},
};
constexpr Crowd kMixed{kEveryBehaviour, 2450, 5.5, 5, 50, true};

void BM_AiFrame200(benchmark::State& bench, Crowd crowd) {
  arpg::runtime::ModuleRegistry registry;
  arpg::script::registerAllModules(registry);
  registry.add("ai_obj/ai_900101", walkerModule);
  arpg::sim::Session* sessionPtr = nullptr;
  registry.add("bench/crowd", [&sessionPtr, crowd](State& s) {
    s.define("loadConfig", [&sessionPtr](State&, Args) -> ValueList {
      auto& battle = sessionPtr->battle();
      battle.setTotalWave(1);
      battle.setMapRange(0, 6000, 0, 320);
      battle.setPlayerPos(3000, 100);
      return {};
    });
    s.define("newWaveEnemy", [&sessionPtr, crowd](State&, Args) -> ValueList {
      for (int i = 0; i < kObjects; ++i) {
        const Runner& runner = crowd.runners[static_cast<std::size_t>(i) % crowd.runners.size()];
        sessionPtr->battle().addMonster(runner.type, 100 + i, crowd.left + i * crowd.step,
                                        50 + (i % crowd.rows) * crowd.rowStep, 0);
      }
      return {};
    });
    s.define("checkWaveResult", [](State&, Args) -> ValueList { return Value(false); });
    s.define("checkBtResult", [](State&, Args) -> ValueList { return Value(0); });
  });
  arpg::sim::SessionOptions options;
  arpg::sim::Session session(registry, options);
  sessionPtr = &session;
  // Nobody reads the log: every event's lines would be formatted and kept, and a long run
  // would measure the log's growth.
  session.state().log().setKeep(0);
  for (const Runner& runner : crowd.runners)
    session.ai().assignBehaviour(runner.type, runner.aiId);
  session.battle().startLevel("bench/crowd");
  auto frame = [&session, crowd] {
    if (crowd.timed)
      session.battle().step();
    else
      session.ai().update();
  };
  frame();  // creation: every object starts its path
  // A first round of every path, so that each record's storage has grown to its size.
  for (int i = 0; i < 200; ++i)
    frame();
  long before = allocations;
  long pathsBefore = pathsWalked;
  long frames = 0;
  for (auto _ : bench) {
    frame();
    ++frames;
  }
  bench.counters["allocs_per_frame"] = frames ? double(allocations - before) / double(frames) : 0;
  bench.counters["objects"] = kObjects;
  if (crowd.runners.front().aiId == kAiId) {
    // Eight legs a path: every path ended is eight leg ends and their turns.
    bench.counters["paths_per_frame"] =
        frames ? double(pathsWalked - pathsBefore) / double(frames) : 0;
  }
}
BENCHMARK_CAPTURE(BM_AiFrame200, walkers, kWalkers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AiFrame200, generic_2001, kGeneric)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AiFrame200, every_behaviour, kMixed)->Unit(benchmark::kMicrosecond);

}  // namespace
