#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "runtime/state.hpp"

namespace arpg::script {

// One named setting of `game_config`, read by the host alone.
struct GameSetting {
  enum class Kind { Number, Text, Flag };
  std::string_view name;
  Kind kind;
  double number = 0;
  std::string_view text = {};
};

// The settings of plain values, in the order the module defines them; `onekey_gm`, the one list,
// comes after them.
std::span<const GameSetting> gameSettings();

// `game_config`: loads `global`, then defines the 75 settings.
void gameConfigModule(runtime::State& state);

}  // namespace arpg::script
