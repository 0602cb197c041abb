#pragma once

#include <span>
#include <string_view>

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"

namespace arpg::script {

// The modules `global` loads, in order. The engine's glue and constant modules, its
// screen-rectangle module, the layout-file reader and the rich-text label are not among them
// yet: they come with the engine stand-in.
std::span<const std::string_view> globalLoadList();

// The start-up line `main` writes once it has loaded everything.
inline constexpr std::string_view kStartupLine = "main: start-up done";
// The line `testXXX` writes.
inline constexpr std::string_view kGreetingLine = "testXXX: hello";

// `main`: the start-up module the host runs first in a new script state.
void mainModule(runtime::State& state);
// `global`: the shared load list; it keeps its entry, so it runs once per script state.
void globalModule(runtime::State& state);

// Registers `main`, `global`, `game_config` and `channel_config`.
void registerStartupModules(runtime::ModuleRegistry& registry);

}  // namespace arpg::script
