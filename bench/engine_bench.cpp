/*
 * Times a tap and a clock step on a Director whose scene holds one window of twenty rows, built
 * before the timed loop so that its cost stays out.
 */
#include <benchmark/benchmark.h>

#include "engine/control_button.hpp"
#include "engine/director.hpp"

namespace {

using namespace arpg::engine;

// A window-sized tree: 20 rows of a label, a sprite and a button each.
std::shared_ptr<Layer> buildWindow(Director& d) {
  auto window = Layer::create();
  for (int i = 0; i < 20; ++i) {
    auto row = Node::create();
    row->setPosition(0, 30.0 * i);
    row->setContentSize({400, 30});
    row->addChild(Label::create(d.measuringSurface(), "row", "f.ttf", 20));
    row->addChild(Sprite::createWithFrame(d.surface(), "bg.png"));
    auto b = ControlButton::create();
    b->setPreferredSize({60, 24});
    b->setPosition(350, 15);
    b->addHandler(kTouchUpInside, [](ControlButton&, ControlEvent) {});
    row->addChild(b);
    window->addChild(row, 0, i);
  }
  return window;
}

void BM_TapThroughAWindow(benchmark::State& st) {
  Director d;
  d.ensureScene().addChild(buildWindow(d));
  // The point is the position given to the button of row 0, the row placed at (0, 0).
  for (auto _ : st)
    d.tap({350, 15});
}
BENCHMARK(BM_TapThroughAWindow);

void BM_ClockStepWithSchedules(benchmark::State& st) {
  Director d;
  auto w = buildWindow(d);
  d.ensureScene().addChild(w);
  int calls = 0;
  // Each row repeats a one-second delay and a call. At 1/60 s a step, about sixty steps pass
  // between calls, so most steps only advance the twenty delays.
  for (const auto& row : w->children()) {
    row->runAction(actions::repeatForever(
        actions::seq(actions::delay(1), actions::call([&](Node&) { ++calls; }))));
  }
  for (auto _ : st)
    d.advance(1.0 / 60);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_ClockStepWithSchedules);

}  // namespace
