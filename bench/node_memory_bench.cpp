#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "engine/director.hpp"
#include "engine/node.hpp"
#include "runtime/handle_table.hpp"
#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "script/platform/engine_access.hpp"

namespace {

using namespace arpg;

std::size_t heapInUse() {
  return mallinfo2().uordblks;
}

// A million nodes made, handed to the scripts as values and dropped, a frame of a thousand at a
// time as windows make them. What is still held afterwards is what the state keeps of nodes
// that are gone: it must not grow with their number.
void BM_MillionNodesMadeAndDropped(benchmark::State& st) {
  constexpr int kNodes = 1000000;
  constexpr int kPerFrame = 1000;
  for (auto _ : st) {
    runtime::ModuleRegistry registry;
    runtime::State state(registry);
    engine::Director& director = script::platform::engineOf(state);
    director.advance(0);
    std::size_t before = heapInUse();
    std::size_t slotsBefore = runtime::hostHandles().slotCount();
    std::size_t peak = 0;
    for (int i = 0; i < kNodes; ++i) {
      engine::NodePtr node = engine::Node::create();
      runtime::Value record = script::platform::nodeValue(state, node);
      benchmark::DoNotOptimize(record);
      if (i % kPerFrame == kPerFrame - 1) {
        director.advance(1.0 / 60);
        std::size_t now = heapInUse();
        peak = now > peak ? now : peak;
      }
    }
    director.advance(1.0 / 60);
    std::size_t after = heapInUse();
    st.counters["heldBytesAfter"] = static_cast<double>(after > before ? after - before : 0);
    st.counters["peakBytes"] = static_cast<double>(peak > before ? peak - before : 0);
    st.counters["handleSlots"] =
        static_cast<double>(runtime::hostHandles().slotCount() - slotsBefore);
  }
}
BENCHMARK(BM_MillionNodesMadeAndDropped)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
