#pragma once

#include <string_view>

#include "runtime/state.hpp"
#include "script/named_values.hpp"

namespace arpg::script {

// The settings of `game_config`, read by the host alone: one named value a setting, in the order
// the module defines them (assets/settings/README.md).
const NamedValuesFile& gameConfigFile();

// `game_config`: loads `global`, then defines the settings of its file.
void gameConfigModule(runtime::State& state);

}  // namespace arpg::script
