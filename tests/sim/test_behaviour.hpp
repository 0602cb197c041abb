#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"

namespace arpg::testing {

// A behaviour for the AI host's tests, on the skeleton that the game's behaviours share: think
// runs the next queued group or, once the attack pause is over, the test's plan; the wander
// callback follows the path; "hurt" clears the actions, "target" answers the current target.
// It counts what the host calls, per object index.
struct TestBehaviour {
  static constexpr int kId = 900001;

  struct Seen {
    int inits = 0, thinks = 0, frames = 0, clears = 0, ticks = 0;
    std::vector<std::string> events;
    std::vector<double> thinkTimes;
    double hurtBy = 0;
    double hpAtHurt = 0;
  };

  std::function<void(runtime::State&)> plan;
  std::map<double, Seen> seen;

  // Registers `ai_obj/ai_900001` in `registry`.
  void registerIn(runtime::ModuleRegistry& registry);
};

}  // namespace arpg::testing
