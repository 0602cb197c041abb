/*
 * Holds one settings file, built at first use, and defines its settings in a given state.
 */
#include "script/game_config.hpp"

namespace arpg::script {

const NamedValuesFile& gameConfigFile() {
  static const NamedValuesFile file("settings/game_config.records", "setting");
  return file;
}

void gameConfigModule(runtime::State& state) {
  state.require("global");
  gameConfigFile().define(state);
}

}  // namespace arpg::script
