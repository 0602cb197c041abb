#include "script/startup.hpp"

#include <array>
#include <string>

#include "host/host_classes.hpp"
#include "runtime/collector.hpp"
#include "runtime/script_error.hpp"
#include "script/channel_config.hpp"
#include "script/game_config.hpp"

namespace arpg::script {

using runtime::State;
using runtime::Value;

namespace {

// In the host's order: the engine's glue, the formatted-log function and the screen rectangle
// first, then the utilities, the data tables and the interface strings, and last the layout-file
// reader and the rich-text label.
constexpr std::array<std::string_view, 8> kGlobalLoads = {
    "engine/glue",  "platform/log_util", "engine/visibleRect",  "utils/extern",
    "utils/config", "utils/wordtext",    "engine/layoutReader", "engine/richLabel",
};

}  // namespace

std::span<const std::string_view> globalLoadList() {
  return kGlobalLoads;
}

void globalModule(State& state) {
  // The windows count on every module of the list: a module that cannot be loaded stops the
  // list there, as the loader's error, rather than leaving a half-made state that fails later.
  for (std::string_view path : globalLoadList()) {
    if (!state.require(path))
      throw runtime::ScriptError("the start-up list stops at " + std::string(path));
  }
}

void mainModule(State& state) {
  state.service<runtime::Collector>() = runtime::Collector{100, 5000};
  // The UI bridge is bound before any module loads: the windows and utilities find it in place.
  auto& classes = state.service<host::HostClasses>();
  host::UiHost* ui = classes.uiHostInstance ? classes.uiHostInstance() : nullptr;
  if (!ui)
    state.log().write("main: the host gives no UI bridge (mavUIHost); uiApi stays unbound");
  state.setGlobal("uiApi", ui ? Value(runtime::HostHandle::of(ui)) : Value());
  for (std::string_view path : {"global", "formula/calc_attr", "xxGlobal"}) {
    if (!state.require(path))
      throw runtime::ScriptError("start-up stops: " + std::string(path) + " did not load");
  }
  state.log().write(std::string(kStartupLine));
  state.define("testXXX", [](State& s, runtime::Args) {
    s.log().write(std::string(kGreetingLine));
    return runtime::ValueList();
  });
}

void registerStartupModules(runtime::ModuleRegistry& registry) {
  registry.add("main", mainModule);
  registry.add("global", globalModule);
  registry.add("game_config", gameConfigModule);
  registry.add("channel_config", channelConfigModule);
}

}  // namespace arpg::script
