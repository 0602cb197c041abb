// The native side of a host of its own, a shared library as an Android game's is: it embeds the
// installed layer the way a host does, a state of the layer's modules in the stand-in session,
// its log and its asset root set by the host before anything loads, then a level played to its
// result, a story and a data table. Its one entry answers 1 at the first wrong answer.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/asset_root.hpp"
#include "runtime/state.hpp"
#include "script/config/table_access.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace {

bool check(bool ok, const char* what) {
  if (!ok)
    std::fprintf(stderr, "arpg_consumer: %s\n", what);
  return ok;
}

}  // namespace

// The one name the library shows; the layer and the rest of the host stay inside it.
extern "C" __attribute__((visibility("default"))) int arpg_consumer_run() {
  std::vector<std::string> log;
  arpg::sim::SessionOptions options;
  options.trace = true;
  options.assetRoot = ARPG_CONSUMER_ASSETS;
  options.logSink = [&log](std::string_view line) { log.emplace_back(line); };
  arpg::sim::Session session(arpg::script::allModules(), std::move(options));
  arpg::runtime::State& state = session.state();

  bool ok = check(state.service<arpg::runtime::AssetRoot>().path() == ARPG_CONSUMER_ASSETS,
                  "the asset root is not the installed assets") &&
            check(!session.trace().lines().empty() &&
                      session.trace().lines().front() == "> load(\"main\") = true",
                  "the start-up module did not load");

  ok = ok && check(session.battle().startLevel("copy/copy_10021"), "level 2 did not load");
  if (ok) {
    session.battle().autoPlay(30 * 60 * 1000);
    ok = check(session.battle().outcome() == arpg::sim::Outcome::Win, "level 2 was not won");
  }
  ok = ok && check(session.story().play(102) && !session.story().lines().empty(),
                   "story 102 did not play to its end");

  ok = ok && check(state.load("utils/config"), "the data tables did not load");
  if (ok) {
    arpg::runtime::Value items = state.global("item_table");
    arpg::runtime::TablePtr row =
        items.isTable() ? arpg::script::config::rowByKey(*items.table(), 1000) : nullptr;
    ok = check(row && row->get("icon").isText(), "item_table has no row 1000 with an icon");
  }

  if (!ok) {
    for (const std::string& line : log)
      std::fprintf(stderr, "log: %s\n", line.c_str());
    return 1;
  }
  std::printf("arpg_consumer: level 2 won, story 102 played, item_table read (%zu log lines)\n",
              log.size());
  return 0;
}
