#include "background/background_modules.hpp"

#include <initializer_list>
#include <string>

#include "runtime/state.hpp"

namespace arpg::background {

namespace {

// Each hook is called by the host as it sets up one element of the background. None of ours
// has work to do yet; defining them lets the host's set-up find every element it asks for.
void defineHooks(runtime::State& state, std::initializer_list<const char*> hooks) {
  for (const char* hook : hooks) {
    state.define(hook, [](runtime::State&, runtime::Args) { return runtime::ValueList(); });
  }
}

}  // namespace

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("background/background/BG_caoyuan02",
               [](runtime::State& s) { defineHooks(s, {"ground_qingting_Setup"}); });
  registry.add("background/background/BG_zhucheng01", [](runtime::State& s) {
    defineHooks(s, {"nearground_1_Setup", "nearground_2_Setup", "nearground_3_Setup",
                    "nearground_6_Setup", "ground_4_Setup", "ground_5_Setup", "far0_gezi_Setup",
                    "far0_yun_Setup", "guangyun_yun_Setup"});
  });
}

}  // namespace arpg::background
