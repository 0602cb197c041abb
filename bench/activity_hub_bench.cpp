// Cost of the activity hub: opening it on the server's record list, one answer of the server, and
// switching through its pages.
#include <benchmark/benchmark.h>

#include <string>

#include "activity_record_list.hpp"
#include "engine/control_button.hpp"
#include "engine/director.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "sim/session.hpp"

namespace {

using arpg::runtime::State;
using arpg::runtime::Value;

// A stand-in session with the entry points loaded and the host's log going to a sink that drops
// it; the hub builds its real pages.
struct HubSession {
  arpg::sim::Session session{arpg::script::allModules(), [] {
                               arpg::sim::SessionOptions o;
                               o.logSink = [](std::string_view) {};
                               return o;
                             }()};
  State& state = session.state();
  arpg::engine::Director& director = arpg::script::platform::engineOf(state);

  HubSession() {
    state.load("script/utils/activityUtils");
    director.ensureScene();
  }
};

// The page area of a hub: where the page shown stands.
arpg::engine::Node* pageArea(const Value& hub) {
  return arpg::script::platform::nodeOf(hub.table()->get("pageNode"));
}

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
    if (!arpg::script::platform::nodeOf(hub.table()->get("dailyView")) ||
        pageArea(hub)->children().size() != 1) {
      bench.SkipWithError("the hub built no sign-in page");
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
  // The answer says signed: the page's sign button is disabled.
  auto* button = dynamic_cast<arpg::engine::ControlButton*>(
      pageArea(hub)->children().at(0)->children().at(0)->childByTag(1)->childByTag(101));
  if (!button || button->isEnabled())
    bench.SkipWithError("the sign-in page was not refreshed");
}
BENCHMARK(BM_HubUpdate)->Unit(benchmark::kMicrosecond);

// The hub's pages, one after the other, as the list's taps select them: sign-in, stamina, the
// endless tower, the gold and speed challenges, the star and recharge pages, the combat-power
// ranking, the gift, first-recharge and returning-player pages, the event dungeons, the
// accumulate pages, the rebate, the card-draw and picture pages.
constexpr double kPages[] = {1,  2,  3,   4,   5,   8,   9,   10,  12,  13, 15,
                             18, 19, 130, 101, 102, 103, 131, 135, 136, 150};

// Switching once through every page on an open hub: each build replaces the page shown.
void BM_SwitchPages(benchmark::State& bench) {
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
  for (auto _ : bench) {
    for (double id : kPages) {
      arpg::script::platform::callMethod(h.state, hub, "updateActivity", {Value(id)});
      if (pageArea(hub)->children().size() != 1) {
        bench.SkipWithError(
            ("no page for activity " + std::to_string(static_cast<int>(id))).c_str());
        return;
      }
    }
    h.director.drainRetained();
  }
}
BENCHMARK(BM_SwitchPages)->Unit(benchmark::kMicrosecond);

}  // namespace
