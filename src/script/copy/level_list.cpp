#include "script/copy/level_file.hpp"

namespace arpg::script::copy {

std::vector<LevelSlot> levelsOf(runtime::State& state) {
  const auto& root = state.service<runtime::AssetRoot>();
  std::vector<LevelSlot> out;
  for (const LevelSlot& slot : levelSlots()) {
    if (state.registry().find(slot.modulePath) && levelFileExists(root, slot))
      out.push_back(slot);
  }
  return out;
}

}  // namespace arpg::script::copy
