/*
 * Times the load of one flat, generated layout text, which is put together once, outside the timed
 * loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/director.hpp"
#include "engine/layout_loader.hpp"

namespace {

using namespace arpg;

// One layout of 100,000 children under the root, read and built.
void BM_LayoutOfAHundredThousandChildren(benchmark::State& st) {
  std::string text = "{root={kind=\"Node\",children={";
  // Tags rise with i while z cycles through 0, 1, 2, so siblings come out of z order: child 3 has
  // z 0, after child 2 with z 2.
  for (int i = 0; i < 100000; ++i)
    text += "{kind=\"Node\",tag=" + std::to_string(i) + ",z=" + std::to_string(i % 3) + "},";
  text += "}}}";
  engine::Director director;
  director.layouts().setReader(engine::sharedLayoutReader());
  for (auto _ : st) {
    engine::LayoutLoader::Result r = director.layouts().loadText(text, "wide", nullptr);
    benchmark::DoNotOptimize(r.root);
    if (!r.root || r.root->children().size() != 100000)
      st.SkipWithError("the layout did not build");
  }
}
BENCHMARK(BM_LayoutOfAHundredThousandChildren)->Unit(benchmark::kMillisecond);

}  // namespace
