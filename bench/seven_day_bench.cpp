// Cost of opening the stand-alone seven-day window: the progress records stored, the window
// built with its day list and end date, and its first day shown with the task rows in view.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/director.hpp"
#include "engine/table_view.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "sim/session.hpp"

namespace {

using arpg::runtime::State;
using arpg::runtime::Value;

// Progress of the first two days as the server sends it on day 2: every task of those days has
// an entry, some claimed, some claimable, some short of their target.
std::string sevenDayRecords() {
  struct Day {
    int day;
    std::initializer_list<std::pair<int, std::initializer_list<int>>> tasks;  // type, targets
  };
  const Day days[] = {
      {1,
       {{1, {1, 2, 3, 4, 5, 6, 7}},
        {2, {10, 15, 20, 25, 30, 35, 40}},
        {3, {3000, 5000, 8000, 12000, 16000, 20000}}}},
      {2, {{4, {10, 20, 30, 40, 50, 60, 70, 80}}, {5, {2, 3, 4, 5, 6, 7, 8, 9, 10}}}},
  };
  std::string out;
  for (const Day& d : days) {
    std::string tasks;
    int n = 0;
    for (const auto& [type, targets] : d.tasks) {
      for (int target : targets) {
        const int finish = n % 3 == 0 ? 2 : n % 3;
        const int prog = n % 2 == 0 ? target : target / 2;
        tasks += (tasks.empty() ? "" : ":") + std::string("{type=") + std::to_string(type) +
                 ",cond=" + std::to_string(target) + ",prog=" + std::to_string(prog) +
                 ",finish=" + std::to_string(finish) + "}";
        ++n;
      }
    }
    out += (out.empty() ? "" : ";") + std::string("{day=") + std::to_string(d.day) +
           ",hilarity=\"" + tasks + "\"}";
  }
  return out;
}

struct SevenDaySession {
  arpg::sim::Session session{arpg::script::allModules(), [] {
                               arpg::sim::SessionOptions o;
                               o.logSink = [](std::string_view) {};
                               return o;
                             }()};
  State& state = session.state();
  arpg::engine::Director& director = arpg::script::platform::engineOf(state);

  SevenDaySession() {
    session.ui().readouts.sevenDay = 2;
    session.ui().readouts.activityDelayTime = "{id=134,btime=1435852800,etime=1436457600}";
    session.ui().readouts.diamonds = 900;
    state.load("script/utils/activityUtils");
    director.ensureScene();
  }
};

// The task table of the day shown, or none.
arpg::engine::TableView* taskTable(const Value& window) {
  arpg::engine::Node* node = arpg::script::platform::nodeOf(window);
  arpg::engine::Node* root =
      node && !node->children().empty() ? node->children().front()->childByTag(1) : nullptr;
  arpg::engine::Node* holder = root ? root->childByTag(2) : nullptr;
  if (!holder || holder->children().size() != 1 || holder->children().front()->children().empty())
    return nullptr;
  arpg::engine::Node* day = holder->children().front()->children().front()->childByTag(1);
  return day ? dynamic_cast<arpg::engine::TableView*>(day->childByName("rows")) : nullptr;
}

// showSevenDayView with two days of progress to the built window on day 2, the four rows of its
// first tab (eight dungeon tasks) that are in view, then the window's close.
void BM_OpenSevenDay(benchmark::State& bench) {
  SevenDaySession h;
  const Value records(sevenDayRecords());
  for (auto _ : bench) {
    Value window = h.state.call("showSevenDayView", {records, Value(0)}).first();
    arpg::engine::Node* node = arpg::script::platform::nodeOf(window);
    if (!node) {
      bench.SkipWithError("no seven-day window");
      break;
    }
    h.director.scene()->addChild(node->shared_from_this());
    arpg::engine::TableView* table = taskTable(window);
    if (!table || table->cellCount() != 8 || !table->cellAt(3)) {
      bench.SkipWithError("the window shows no dungeon rows on day 2");
      break;
    }
    h.state.invoke(h.state.global("activityModle").table()->get("onClose"), {});
    node->removeFromParent();
    h.director.drainRetained();
  }
}
BENCHMARK(BM_OpenSevenDay)->Unit(benchmark::kMicrosecond);

}  // namespace
