/*
 * Assembles a script state and the host objects that serve it, points the state's class accessors
 * at those objects, and then loads the start-up module. The battle, story player, attribute
 * reader, AI host and UI bridge share one trace, so their calls land in a single ordered record.
 * The accessors are filled before the load because the start-up module may already ask for them.
 * Reseeding reaches the battle, the attribute reader and the AI host, and leaves the state as it
 * is.
 */
#include "sim/session.hpp"

#include <utility>

#include "host/host_classes.hpp"
#include "runtime/asset_root.hpp"

namespace arpg::sim {

Session::Session(const runtime::ModuleRegistry& modules, SessionOptions options) {
  trace_.enable(options.trace);
  state_ = std::make_unique<runtime::State>(modules);
  if (options.logSink)
    state_->log().setSink(std::move(options.logSink));
  if (!options.assetRoot.empty())
    state_->service<runtime::AssetRoot>().set(options.assetRoot);
  battle_ = std::make_unique<BattleHost>(*state_, trace_);
  battle_->seed(options.seed);
  // The accessors capture plain pointers, which stay valid because each object is created once
  // here and kept until the session ends.
  BattleHost* battle = battle_.get();
  state_->service<host::HostClasses>().mapHostInstance = [battle]() -> host::MapHost* {
    return battle;
  };
  story_ = std::make_unique<StoryPlayer>(*state_, trace_);
  attrs_ = std::make_unique<AttrReader>(trace_);
  attrs_->seed(options.seed);
  auto& classes = state_->service<host::HostClasses>();
  classes.buffHostInstance = [battle](double objIdx, double buffId) {
    return battle->buffs().instance(objIdx, buffId);
  };
  classes.storyPlayInstance = [story = story_.get()]() -> host::StoryPlay* { return story; };
  classes.calcAttrHelperInstance = [attrs = attrs_.get()]() -> host::CalcAttrHelper* {
    return attrs;
  };
  ai_ = std::make_unique<AiHost>(*state_, trace_, *battle_);
  ai_->seed(options.seed);
  battle_->attachAi(ai_.get());
  AiHost* ai = ai_.get();
  state_->service<host::HostClasses>().objHostInstance = [ai](double objIdx) -> host::ObjHost* {
    return ai->instance(objIdx);
  };
  ui_ = std::make_unique<UiBridge>(trace_);
  UiBridge* ui = ui_.get();
  state_->service<host::HostClasses>().uiHostInstance = [ui]() -> host::UiHost* { return ui; };
  // The host runs the start-up module first; a registry without one (a test's own) gets the
  // event bus module, which is what the levels need of it.
  const char* startup = state_->registry().find("main") ? "main" : "xxGlobal";
  // The line is opened before the load so that calls made during start-up are listed after it; its
  // answer is filled in afterwards.
  std::size_t line = trace_.call("load", {runtime::Value(startup)}, true);
  started_ = state_->load(startup);
  trace_.answer(line, runtime::Value(started_));
}

void Session::seed(std::uint32_t seed) {
  battle_->seed(seed);
  attrs_->seed(seed);
  ai_->seed(seed);
}

// The host objects of the session go with it: their handles are retired first.
Session::~Session() {
  runtime::retireHostObject<host::MapHost>(battle_.get());
  runtime::retireHostObject<host::StoryPlay>(story_.get());
  runtime::retireHostObject<host::CalcAttrHelper>(attrs_.get());
  runtime::retireHostObject<host::UiHost>(ui_.get());
}

}  // namespace arpg::sim
