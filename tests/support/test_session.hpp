#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "script/copy/level_api.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace arpg::test {

// A line of the AI protocol in a trace: the host's AI callbacks, a behaviour's load, and the
// layer's calls into the per-object AI host (all of them named ai...). A level's own road is
// what is left without them, whatever its monsters' behaviours do meanwhile.
inline bool aiProtocolLine(const std::string& line) {
  for (const char* lead : {"> aiLazyInit(", "> doInit_", "> doThink_", "> onWander_", "> onEvent_",
                           "> doClear_", "> pushEvtData(", "> popEvtData(", "> _cEvent_",
                           "> _busEvent_", "> load(\"ai_obj/", "ai"}) {
    if (line.rfind(lead, 0) == 0)
      return true;
  }
  return false;
}

// A session over the layer's modules plus modules that a test defines, traced, with a fixed
// seed.
class TestSession {
 public:
  explicit TestSession(std::function<void(runtime::ModuleRegistry&)> extra = {},
                       std::uint32_t seed = 7)
      : registry_(std::make_unique<runtime::ModuleRegistry>(script::allModules())) {
    if (extra)
      extra(*registry_);
    session_ = std::make_unique<sim::Session>(*registry_, sim::SessionOptions{seed, true});
    // Tests read what their own steps write; the start-up's lines are not theirs.
    session_->state().log().clear();
  }

  runtime::State& state() { return session_->state(); }
  sim::Session& session() { return *session_; }
  sim::BattleHost& battle() { return session_->battle(); }
  sim::UiBridge& ui() { return session_->ui(); }
  sim::Trace& trace() { return session_->trace(); }
  const std::vector<std::string>& lines() { return session_->trace().lines(); }
  std::size_t count(const std::string& line) {
    std::size_t n = 0;
    for (const std::string& l : lines())
      n += l == line;
    return n;
  }
  // The trace from line `first` on, without the lines of the AI protocol.
  std::vector<std::string> levelLines(std::size_t first) {
    std::vector<std::string> out;
    for (std::size_t i = first; i < lines().size(); ++i) {
      if (!aiProtocolLine(lines()[i]))
        out.push_back(lines()[i]);
    }
    return out;
  }
  // Lines that begin with `prefix`, in order.
  std::vector<std::string> starting(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines()) {
      if (l.rfind(prefix, 0) == 0)
        out.push_back(l);
    }
    return out;
  }

 private:
  std::unique_ptr<runtime::ModuleRegistry> registry_;
  std::unique_ptr<sim::Session> session_;
};

// Defines a global function that answers nothing.
inline void defineAction(runtime::State& s, const std::string& name, std::function<void()> body) {
  s.define(name, [body](runtime::State&, runtime::Args) {
    body();
    return runtime::ValueList();
  });
}

}  // namespace arpg::test
