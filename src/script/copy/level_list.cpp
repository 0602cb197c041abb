/*
 * Narrows the slots found under the state's asset root to those whose load path the state has a
 * module for, in the same order.
 */
#include "script/copy/level_file.hpp"

#include <utility>

namespace arpg::script::copy {

std::vector<LevelSlot> levelsOf(runtime::State& state) {
  std::vector<LevelSlot> out;
  for (LevelSlot& slot : levelSlots(state.service<runtime::AssetRoot>())) {
    if (state.hasModule(slot.modulePath))
      out.push_back(std::move(slot));
  }
  return out;
}

}  // namespace arpg::script::copy
