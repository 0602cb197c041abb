/*
 * Runs the `main` module and the modules it loads, and checks their order, what they define and
 * how they fail, then checks the globals made by the settings and channel modules. Most start-up
 * tests build a `Probed` registry first and then a session or a bare state over it: the probe
 * notes each watched load, while the log, the trace and the globals show the outcome. Building a
 * `Session` already runs `main`; a bare `State` does not, so tests that must set up a bridge or
 * choose the load order use that one. The probe has to outlive the loads, since its wrapped
 * modules write back into it.
 */
#include "script/startup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/host_classes.hpp"
#include "runtime/collector.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/channel_config.hpp"
#include "script/game_config.hpp"
#include "script/modules.hpp"
#include "script/xx_global.hpp"
#include "sim/session.hpp"
#include "sim/ui_bridge.hpp"

namespace arpg::test {
namespace {

using runtime::ModuleRegistry;
using runtime::State;
using runtime::Value;

// The layer's modules without `dropped`, each load of `watched` noted in `order` before it runs
// (a watched path that does not exist runs as an empty module).
struct Probed {
  // Dropping comes before watching, so a path named in both lists ends up registered as an empty
  // module, not as a missing one. The wrappers capture `this`, so a Probed must stay where it was
  // built for as long as its registry is used.
  Probed(std::vector<std::string> watched, std::vector<std::string> dropped = {}) {
    for (const std::string& path : script::allModules().paths()) {
      if (std::find(dropped.begin(), dropped.end(), path) == dropped.end()) {
        registry.add(path, *script::allModules().find(path));
      }
    }
    for (const std::string& path : watched) {
      const runtime::ModuleFn* found = registry.find(path);
      // The body is copied out before `add` puts the wrapper under the same path; the wrapper then
      // calls that copy and not itself.
      runtime::ModuleFn body = found ? *found : runtime::ModuleFn();
      registry.add(path, [this, path, body](State& s) {
        // The path is noted before the body runs, so a module that loads others stands ahead of
        // them in `order`.
        order.push_back(path);
        // The hook is looked up when the module loads, so a test may set it after the probe is
        // built.
        if (onLoad)
          onLoad(s, path);
        if (body)
          body(s);
      });
    }
  }
  // Counts how often the module's body was started. Asking for a module that is already loaded
  // does not add to it.
  std::size_t loads(const std::string& path) const {
    return static_cast<std::size_t>(std::count(order.begin(), order.end(), path));
  }
  ModuleRegistry registry;
  std::vector<std::string> order;
  std::function<void(State&, const std::string&)> onLoad;
};

// The start-up list in its order, then the formulas and the bus.
const std::vector<std::string> kGlobalLoads = {
    "engine/glue",  "platform/log_util", "engine/visibleRect",  "utils/extern",
    "utils/config", "utils/wordtext",    "engine/layoutReader", "engine/richLabel"};
// Built from `kGlobalLoads`, which has to stay above it: globals of one file are initialised from
// top to bottom.
const std::vector<std::string> kStartupLoads = [] {
  std::vector<std::string> all = kGlobalLoads;
  all.insert(all.end(), {"formula/calc_attr", "xxGlobal"});
  return all;
}();

// The probe is handed in before the session exists, because the session's constructor is what runs
// `main`.
TEST(Startup, MainLoadsInOrderThenLogsAndDefinesTestXXX) {
  Probed p(kStartupLoads);
  sim::Session session(p.registry, sim::SessionOptions{1, true});
  // Comparing the whole list checks more than the order: a module that ran twice would lengthen
  // it, and one that did not run would shorten it.
  EXPECT_EQ(p.order, kStartupLoads);
  EXPECT_EQ(session.state().global("uiApi").handle().as<host::UiHost>(), &session.ui());
  EXPECT_EQ(session.trace().lines().front(), "> load(\"main\") = true");
  auto& s = session.state();
  // Being the last line, it shows that nothing was logged after it during start-up. The greeting
  // takes its place only once `testXXX` is called.
  EXPECT_EQ(s.log().lines().back(), script::kStartupLine);
  s.call("testXXX", {});
  EXPECT_EQ(s.log().lines().back(), script::kGreetingLine);
  // The collector settings are read from the state's service, where `main` leaves them.
  EXPECT_EQ(s.service<runtime::Collector>().pause, 100);
  EXPECT_EQ(s.service<runtime::Collector>().stepMultiplier, 5000);
  for (const char* path : {"main", "global", "utils/extern", "utils/wordtext", "xxGlobal"}) {
    EXPECT_TRUE(s.isLoaded(path)) << path;
  }
}

// Uses a bare state, so that the bridge and the hook are both in place before the one explicit
// load of `main`.
TEST(Startup, UiApiIsBoundBeforeAnyModuleLoads) {
  Probed p(kStartupLoads);
  sim::Trace trace;
  sim::UiBridge bridge(trace);
  State s(p.registry);
  s.service<host::HostClasses>().uiHostInstance = [&] { return &bridge; };
  std::vector<std::string> unbound;
  // The hook runs ahead of each watched body and collects the paths that would have met a missing
  // or different `uiApi`, so a failure can name them all.
  p.onLoad = [&](State& st, const std::string& path) {
    if (st.global("uiApi").handle().as<host::UiHost>() != &bridge)
      unbound.push_back(path);
  };
  ASSERT_TRUE(s.load("main"));
  // Without this count the next check would also pass if no watched module had run.
  EXPECT_EQ(p.order.size(), kStartupLoads.size());
  EXPECT_TRUE(unbound.empty());
}

// The session's start-up runs the list as `global`; loading the window base class then brings in
// `script/global`, a separate name that is not yet loaded.
TEST(Startup, TheWindowBaseClassRunsTheListAgainUnderItsSecondNameButNoModuleTwice) {
  std::vector<std::string> watched = kGlobalLoads;
  watched.insert(watched.end(), {"global", "script/global"});
  Probed p(watched);
  sim::Session session(p.registry, sim::SessionOptions{1, false});
  State& s = session.state();
  ASSERT_TRUE(s.load("script/module/ccbNode"));
  // The list's body runs under each of its names (the probe sees global's body both times).
  EXPECT_EQ(p.loads("script/global"), 1u);
  // Two runs: one from the session's start-up and one through `script/global`.
  EXPECT_EQ(p.loads("global"), 2u);
  // On the second pass these are already loaded, so their bodies do not run again.
  for (const std::string& path : kGlobalLoads)
    EXPECT_EQ(p.loads(path), 1u) << path;
  // What the list defines is in place for the windows: the node kind of `class`, the layout
  // reader, the rich-text label, the tables and the strings.
  EXPECT_TRUE(s.global("createIcon").isFunction());
  EXPECT_TRUE(s.global("schedule").isFunction());
  EXPECT_TRUE(s.global("createRichLabel").isFunction());
  EXPECT_TRUE(s.global("visibleRect").isTable());
  EXPECT_TRUE(s.global("item_table").isTable());
  EXPECT_TRUE(s.global("Label_Name_HeiTi").isText());
}

TEST(Startup, AMissingModuleOfTheLoadListStopsTheStartUpWithTheLoadersError) {
  // Nothing is watched here; the probe serves only to take one module out of the registry.
  Probed p({}, {"utils/config"});
  sim::Session session(p.registry, sim::SessionOptions{1, false});
  auto& s = session.state();
  // The lines run from the inside out: the loader misses the module, then `global` fails for it,
  // then `main` fails for `global`. Comparing the whole log also shows that the start-up line was
  // not written.
  EXPECT_EQ(s.log().lines(),
            (std::vector<std::string>{
                "module not found: utils/config",
                "error loading module global: the start-up list stops at utils/config",
                "error loading module main: start-up stops: global did not load"}));
  // Nothing after the missing module ran, and neither list counts as loaded.
  EXPECT_TRUE(s.global("Label_Name_HeiTi").isNil());
  EXPECT_TRUE(s.global("aiGlobalData").isNil());
  // A module whose body fails is not marked as loaded, so a later load would run it again instead
  // of passing over it.
  EXPECT_FALSE(s.isLoaded("global"));
  EXPECT_FALSE(s.isLoaded("main"));
}

// Here the list is complete and the gap comes after it, so the failure passes through `main` alone
// and `global` reports nothing.
TEST(Startup, AMissingModuleAfterTheListStopsTheStartUpToo) {
  Probed p({}, {"formula/calc_attr"});
  sim::Session session(p.registry, sim::SessionOptions{1, false});
  auto& s = session.state();
  EXPECT_TRUE(s.log().contains("module not found: formula/calc_attr"));
  EXPECT_TRUE(s.log().contains(
      "error loading module main: start-up stops: formula/calc_attr did not load"));
  EXPECT_TRUE(s.global("Label_Name_HeiTi").isText());  // the list itself had loaded
  EXPECT_TRUE(s.global("aiGlobalData").isNil());
  // The start-up line belongs to a start-up that went through, so a stopped one must not log it.
  EXPECT_FALSE(s.log().contains(std::string(script::kStartupLine)));
}

// No bridge is a tolerated state: the load still succeeds, and the line in the log is the only
// notice.
TEST(Startup, WithoutABridgeUiApiStaysUnboundWithOneLine) {
  State s(script::allModules());
  ASSERT_TRUE(s.load("main"));
  EXPECT_TRUE(s.global("uiApi").isNil());
  EXPECT_TRUE(
      s.log().contains("main: the host gives no UI bridge (mavUIHost); uiApi stays unbound"));
}

// Every global the host reads after start-up, in a form that compares by content.
std::string readout(State& s) {
  std::string out;
  auto add = [&](std::string_view name) {
    Value v = s.global(name);
    out += std::string(name) + "=" + runtime::toTraceText(v);
    // The items of a table are written out as well, so two runs can be compared by what their
    // tables hold.
    if (v.isTable()) {
      for (const Value& item : v.table()->array())
        out += " " + runtime::toTraceText(item);
    }
    out += "\n";
  };
  // The names come from the records the state has read, so a setting or channel added to the files
  // is covered here with no change to the test.
  for (const auto& setting : *script::gameConfigFile().values(s).rows)
    add(setting.name);
  for (const auto& row : *script::channelRows(s).rows)
    add(row.name);
  // `uiApi` stands last because the comparison of two runs cuts the text at `uiApi=`. A name added
  // to this list belongs before it.
  for (const char* name :
       {"listTag_Auditing", "listTag_Passed", "Label_Name_HeiTi", "getstar_open_time", "uiApi"}) {
    add(name);
  }
  out += "class is " + std::string(s.global("class").kindName());
  return out;
}

// Loads the same three modules with `main` last and then with `main` first. Each pass has its own
// probe, bridge and state, so nothing defined in the first can help the second.
TEST(Startup, SettingsAndChannelsBeforeMainEndTheSameAndTheLoadListRunsOnce) {
  std::string results[2];
  const std::vector<std::vector<const char*>> orders = {{"game_config", "channel_config", "main"},
                                                        {"main", "channel_config", "game_config"}};
  for (std::size_t i = 0; i < orders.size(); ++i) {
    Probed p({"global", "utils/extern"});
    sim::Trace trace;
    sim::UiBridge bridge(trace);
    State s(p.registry);
    s.service<host::HostClasses>().uiHostInstance = [&] { return &bridge; };
    for (const char* module : orders[i])
      ASSERT_TRUE(s.load(module)) << module;
    // One run in either order: the settings and channel modules do not set off the list a second
    // time.
    EXPECT_EQ(p.loads("global"), 1u);
    EXPECT_EQ(p.loads("utils/extern"), 1u);
    results[i] = readout(s);
    // The bridge handle names the object, which differs per run; the rest must not.
    EXPECT_EQ(s.global("uiApi").handle().as<host::UiHost>(), &bridge);
  }
  auto strip = [](std::string r) { return r.substr(0, r.find("uiApi=")); };
  EXPECT_EQ(strip(results[0]), strip(results[1]));
}

// Puts marks on what must survive a second run of `main` and spoils what that run must set again,
// then unloads and reloads it.
TEST(Startup, MainRunAgainRebindsButKeepsTheBusAndTheAiStore) {
  Probed p({"global", "xxGlobal", "utils/extern"});
  sim::Session session(p.registry, sim::SessionOptions{1, false});
  auto& s = session.state();
  auto listener =
      Value(runtime::makeFunction("l", [](State&, runtime::Args) { return runtime::ValueList(); }));
  s.call("addEventListener", {"copy", "atk", 101707, listener});
  runtime::TablePtr store = s.global("aiGlobalData").table();
  // Entry 7 marks this store, so that a fresh one put in its place would be noticed.
  store->get("aiData").table()->set(7, runtime::Table::make());
  // `uiApi` and the collector values are spoiled on purpose: if they are right at the end, the
  // second run has set them.
  s.setGlobal("uiApi", Value());
  s.service<runtime::Collector>() = runtime::Collector{1, 1};

  // Only `main` is forgotten. The modules it loads stay loaded, which is why their counts below
  // remain at 1.
  s.unload("main");
  ASSERT_TRUE(s.load("main"));
  EXPECT_EQ(p.loads("global"), 1u);
  EXPECT_EQ(p.loads("xxGlobal"), 1u);
  EXPECT_EQ(p.loads("utils/extern"), 1u);
  // The listener added before the reload is still there, and there is one of it.
  EXPECT_EQ(script::eventBus(s).count("copy", "atk"), 1u);
  // Compares the table pointers, so it must be the very same store and not a new one with equal
  // content.
  EXPECT_EQ(s.global("aiGlobalData").table(), store);
  EXPECT_TRUE(store->get("aiData").table()->get(7).isTable());
  EXPECT_EQ(s.global("uiApi").handle().as<host::UiHost>(), &session.ui());
  EXPECT_EQ(s.service<runtime::Collector>().pause, 100);
  EXPECT_EQ(s.service<runtime::Collector>().stepMultiplier, 5000);
}

// Checks that each setting read from the file has a global, then samples values of each kind:
// numbers, texts, flags and a list.
TEST(GameConfig, DefinesTheSeventyFiveSettings) {
  sim::Session session(script::allModules());
  auto& s = session.state();
  ASSERT_TRUE(s.load("game_config"));
  ASSERT_TRUE(script::gameConfigFile().values(s).rows);
  const auto& settings = *script::gameConfigFile().values(s).rows;
  EXPECT_EQ(settings.size(), 75u);
  for (const auto& setting : settings) {
    // The test is for nil and not for truth, because a setting whose value is false counts as
    // defined.
    EXPECT_FALSE(s.global(setting.name).isNil()) << setting.name;
  }
  EXPECT_EQ(s.global("game_param2").number(), 1.234);
  EXPECT_EQ(s.global("game_param3").text(), "test string");
  EXPECT_TRUE(s.global("game_param4").boolean());
  EXPECT_EQ(s.global("app_version").text(), "1010000");
  EXPECT_TRUE(s.global("http_url").text().ends_with(".example:8181"));
  EXPECT_FALSE(s.global("resHotFix").truthy());
  EXPECT_EQ(s.global("popTime4").number(), 0.175);
  EXPECT_EQ(s.global("card3D_tenCardDontShowInTimes").number(), 5);
  EXPECT_EQ(s.global("createRole_json_3").text(), "createRole_03.json");
  EXPECT_EQ(s.global("selectRole_background").text(), "UI_SelectRoleBg.png");
  EXPECT_EQ(s.global("guideSkipTime").number(), -1);
  EXPECT_TRUE(s.global("resourceScrect").boolean());
  EXPECT_EQ(s.global("CS_DEBUG_FPS"), Value(false));
  EXPECT_EQ(s.global("dazzle_sprite_open").number(), 1);
  EXPECT_EQ(s.global("map_id_world_boss").number(), 9005);
  EXPECT_EQ(s.global("sevenday").number(), 42107);
  runtime::TablePtr gm = s.global("onekey_gm").table();
  ASSERT_TRUE(gm);
  // The list is counted from 1, so with three texts the last one is at index 3.
  EXPECT_EQ(gm->length(), 3u);
  EXPECT_EQ(gm->get(1).text(), "addhonor 1000000");
  EXPECT_EQ(gm->get(3).text(), "getcoin 10000000");
}

// Gives the texts of a channel's global in order. A name that is no table gives an empty list, and
// an entry that is no text shows up as "<not text>", so either fails a comparison instead of
// stopping the test.
std::vector<std::string> row(State& s, const char* name) {
  std::vector<std::string> out;
  runtime::TablePtr t = s.global(name).table();
  if (!t)
    return out;
  for (const Value& v : t->array())
    out.push_back(v.isText() ? std::string(v.text()) : "<not text>");
  return out;
}

// The samples differ in platform, keys and switches, so entries that changed places would show.
TEST(ChannelConfig, NineteenRowsOfSixTextsAndTwoListTags) {
  sim::Session session(script::allModules());
  auto& s = session.state();
  ASSERT_TRUE(s.load("channel_config"));
  ASSERT_TRUE(script::channelRows(s).rows);
  EXPECT_EQ(script::channelRows(s).rows->size(), 19u);
  for (const auto& r : *script::channelRows(s).rows) {
    // The temporary string lives until the call has returned, so the pointer from `c_str()` is
    // good for as long as `row` needs it.
    EXPECT_EQ(row(s, std::string(r.name).c_str()).size(), 6u) << r.name;
  }
  using Row = std::vector<std::string>;
  EXPECT_EQ(row(s, "dev_super"), (Row{"0", "0", "0", "1", "1", "1"}));
  EXPECT_EQ(row(s, "android_tob_shuangruan"), (Row{"0", "0", "0", "1", "1", "1"}));
  EXPECT_EQ(row(s, "android_uc"),
            (Row{"1", "100001", "a7c3e9f1b5d2084c6e1a3f5b7d9c2e48", "0", "0", "0"}));
  EXPECT_EQ(row(s, "android_qihoo"),
            (Row{"2", "200002", "5e8b1d4f7a2c6093b8e5d1f4a7c2b6e9", "1", "1", "1"}));
  EXPECT_EQ(row(s, "android_nox_test"), (Row{"3", "kv_mobile1", "kv_mobile1", "0", "0", "1"}));
  EXPECT_EQ(row(s, "ios_nox_1_audit"), (Row{"4", "kv_pad", "kv_pad", "0", "0", "0"}));
  EXPECT_EQ(row(s, "ios_nox_2_passed"), (Row{"5", "kv_pad", "kv_pad", "0", "0", "1"}));
  EXPECT_EQ(row(s, "ios_nox_3_test"), (Row{"6", "kv_pad", "kv_pad", "0", "0", "0"}));
  // Rows that read the same are still separate globals.
  EXPECT_NE(s.global("dev_super").table(), s.global("dev_indoor").table());
  EXPECT_EQ(s.global("listTag_Auditing"), Value(3));
  EXPECT_EQ(s.global("listTag_Passed"), Value(3));
}

// Only one channel gets a key from the host, so the test sees both sources: the host's key for
// that channel and the file's key for another.
TEST(ChannelConfig, AppKeysComeFromTheHostsSecretsAndNeverReachTheLog) {
  sim::Session session(script::allModules());
  auto& s = session.state();
  // Has to be set before the load, which is when the channel's global gets its key.
  s.service<script::ChannelSecrets>().appKeys["android_uc"] = "uc-key-from-the-keystore";
  ASSERT_TRUE(s.load("channel_config"));
  EXPECT_EQ(row(s, "android_uc")[2], "uc-key-from-the-keystore");
  EXPECT_EQ(row(s, "android_qihoo")[2], "5e8b1d4f7a2c6093b8e5d1f4a7c2b6e9");
  for (const std::string& line : s.log().lines()) {
    // Short beginnings are searched for and not whole keys, so a line that quotes a shortened key
    // is caught too. The file's key for `android_uc` is among them: it must stay out of the log
    // even though the host's key replaced it.
    for (const char* secret : {"uc-key", "a7c3e9f1", "5e8b1d4f", "kv_pad", "kv_mobile1"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace arpg::test
