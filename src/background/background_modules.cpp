#include "background/background_modules.hpp"

#include <string>

#include "content/background_rows.hpp"
#include "runtime/script_error.hpp"
#include "runtime/state.hpp"

namespace arpg::background {

namespace {

constexpr std::string_view kPrefix = "background/background/";

// Each hook is called by the host as it sets up one element of the background. None of ours
// has work to do yet; defining them lets the host's set-up find every element it asks for.
void defineHooks(runtime::State& state, const content::BackgroundRow& row) {
  for (const runtime::Value& hook : row.hooks) {
    state.define(std::string(hook.text()) + "_Setup",
                 [](runtime::State&, runtime::Args) { return runtime::ValueList(); });
  }
}

}  // namespace

void registerModules(runtime::ModuleRegistry& registry) {
  // A background has its module while the backgrounds' file gives it a sound row. The module
  // keeps its entry: it runs once a state, and its hooks stay defined.
  registry.addFamily(
      std::string(kPrefix),
      [](runtime::State& state, std::string_view background) {
        const content::BackgroundRow* row = content::backgroundRow(state, background);
        if (!row)
          throw runtime::ScriptError("no background module: " + std::string(background));
        defineHooks(state, *row);
      },
      [](runtime::State& state, std::string_view background) {
        return content::backgroundRow(state, background) != nullptr;
      });
}

}  // namespace arpg::background
