#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "runtime/host_log.hpp"
#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "sim/ai_host.hpp"
#include "sim/attr_reader.hpp"
#include "sim/battle_host.hpp"
#include "sim/story_player.hpp"
#include "sim/trace.hpp"
#include "sim/ui_bridge.hpp"

namespace arpg::sim {

struct SessionOptions {
  std::uint32_t seed = 1;
  bool trace = false;
  // The folder of the layer's files; when empty the state keeps the root it starts with (see
  // runtime::AssetRoot).
  std::filesystem::path assetRoot{};
  // Where the host log's lines go from the first one on, the start-up's included.
  runtime::HostLog::Sink logSink{};
};

// The stand-in native layer around one script state: it fills the host's class accessors,
// starts the layer and owns the battle. Tests, benchmarks and the command line all begin here.
// It knows the layer only as a real host does: the modules it is handed, which its state runs
// by load path (the layer's own are script::allModules(); tests add modules of their own).
class Session {
 public:
  // `modules` outlives the session.
  explicit Session(const runtime::ModuleRegistry& modules, SessionOptions options = {});
  Session(const runtime::ModuleRegistry&&, SessionOptions = {}) = delete;
  Session(const Session&) = delete;
  ~Session();
  Session& operator=(const Session&) = delete;

  // Seeds every random source of the stand-in, as a new session with `seed` would be; the
  // script state and what it loaded stay.
  void seed(std::uint32_t seed);

  // Whether the start-up ran to its end. A start-up that stopped (a data table that cannot be
  // read) leaves the state without what the later modules load, such as the AI library and the
  // event bus; a command then has nothing sound to play.
  bool started() const { return started_; }

  runtime::State& state() { return *state_; }
  BattleHost& battle() { return *battle_; }
  StoryPlayer& story() { return *story_; }
  AttrReader& attrs() { return *attrs_; }
  AiHost& ai() { return *ai_; }
  UiBridge& ui() { return *ui_; }
  Trace& trace() { return trace_; }

 private:
  Trace trace_;
  std::unique_ptr<runtime::State> state_;
  std::unique_ptr<BattleHost> battle_;
  std::unique_ptr<StoryPlayer> story_;
  std::unique_ptr<AttrReader> attrs_;
  std::unique_ptr<AiHost> ai_;
  std::unique_ptr<UiBridge> ui_;
  bool started_ = false;
};

}  // namespace arpg::sim
