#include "sim/session.hpp"

#include "host/host_classes.hpp"
#include "script/modules.hpp"

namespace arpg::sim {

Session::Session(SessionOptions options) {
  trace_.enable(options.trace);
  state_ = std::make_unique<runtime::State>(options.modules ? *options.modules : script::allModules());
  battle_ = std::make_unique<BattleHost>(*state_, trace_);
  battle_->seed(options.seed);
  BattleHost* battle = battle_.get();
  state_->service<host::HostClasses>().mapHostInstance = [battle]() -> host::MapHost* {
    return battle;
  };
  ui_ = std::make_unique<UiBridge>(trace_);
  UiBridge* ui = ui_.get();
  state_->service<host::HostClasses>().uiHostInstance = [ui]() -> host::UiHost* { return ui; };
  // The host runs the start-up module first; a registry without one (a test's own) gets the
  // event bus module, which is what the levels need of it.
  const char* startup = state_->registry().find("main") ? "main" : "xxGlobal";
  std::size_t line = trace_.call("load", {runtime::Value(startup)}, true);
  bool ok = state_->load(startup);
  trace_.answer(line, runtime::Value(ok));
}

}  // namespace arpg::sim
