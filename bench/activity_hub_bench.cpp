// Cost of the activity hub: opening it on the server's record list, and one answer of the server.
#include <benchmark/benchmark.h>

#include <string>

#include "activity_record_list.hpp"
#include "engine/director.hpp"
#include "runtime/table.hpp"
#include "script/platform/engine_access.hpp"
#include "sim/session.hpp"

namespace {

using arpg::runtime::Args;
using arpg::runtime::State;
using arpg::runtime::Value;
using arpg::runtime::ValueList;

// A stand-in session with the entry points loaded, the host's log going to a sink that drops it,
// and a sign-in page class of the benchmark's own (the pages are built elsewhere): a window that
// keeps the three values it is built and refreshed with.
struct HubSession {
  arpg::sim::Session session{[] {
    arpg::sim::SessionOptions o;
    o.logSink = [](std::string_view) {};
    return o;
  }()};
  State& state = session.state();
  arpg::engine::Director& director = arpg::script::platform::engineOf(state);

  HubSession() {
    state.load("script/utils/activityUtils");
    Value cls = state.call("class", {Value("dailyGet"), state.global("ccbNode")}).first();
    auto keep = [](State&, Args a) {
      if (const auto& page = arpg::runtime::arg(a, 0).table()) {
        page->set("team", arpg::runtime::arg(a, 1));
        page->set("count", arpg::runtime::arg(a, 2));
        page->set("flag", arpg::runtime::arg(a, 3));
      }
      return ValueList();
    };
    cls.table()->set("ctor", Value(arpg::runtime::makeFunction("dailyGet.ctor", keep)));
    cls.table()->set("afterDailyUpdate",
                     Value(arpg::runtime::makeFunction("dailyGet.afterDailyUpdate", keep)));
    state.setGlobal("dailyGet", cls);
    director.ensureScene();
  }
};

// showActivityView with the record list of 23 open activities to the built hub, its list and
// its first page, then the hub's close.
void BM_OpenHub(benchmark::State& bench) {
  HubSession h;
  const Value ids(arpg::bench::activityOpenIds());
  const Value records(arpg::bench::activityRecordList());
  for (auto _ : bench) {
    Value hub = h.state.call("showActivityView", {ids, records, Value(1)}).first();
    arpg::engine::Node* node = arpg::script::platform::nodeOf(hub);
    if (!node) {
      bench.SkipWithError("no hub");
      break;
    }
    h.director.scene()->addChild(node->shared_from_this());
    if (!hub.table()->get("dailyView").isTable()) {
      bench.SkipWithError("the hub built no first page");
      break;
    }
    std::size_t cells = 0;
    hub.table()->get("touchCallTab").table()->forEach([&](const Value&, const Value&) { ++cells; });
    if (cells != 23) {
      bench.SkipWithError("the hub does not list the 23 open activities");
      break;
    }
    arpg::script::platform::callMethod(h.state, hub, "onClose", {});
    node->removeFromParent();
    h.director.drainRetained();
  }
}
BENCHMARK(BM_OpenHub)->Unit(benchmark::kMicrosecond);

// One answer of the server for the page shown: stored, read again by the hub, handed to the page.
void BM_HubUpdate(benchmark::State& bench) {
  HubSession h;
  Value hub = h.state
                  .call("showActivityView", {Value(arpg::bench::activityOpenIds()),
                                             Value(arpg::bench::activityRecordList()), Value(1)})
                  .first();
  arpg::engine::Node* node = arpg::script::platform::nodeOf(hub);
  if (!node) {
    bench.SkipWithError("no hub");
    return;
  }
  h.director.scene()->addChild(node->shared_from_this());
  h.director.drainRetained();
  const Value id(1);
  const Value record("{id=1,team=12,count=4,flag=1}");
  for (auto _ : bench) {
    h.state.call("updateActivity", {id, record});
  }
  Value page = hub.table()->get("dailyView");
  if (!page.isTable() || page.table()->get("count") != Value(4))
    bench.SkipWithError("the sign-in page was not refreshed");
}
BENCHMARK(BM_HubUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
