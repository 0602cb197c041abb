#include "script/copy/level_file.hpp"

#include <filesystem>
#include <system_error>

#include "runtime/script_error.hpp"

namespace arpg::script::copy {

namespace {

std::vector<LevelSlot> makeSlots() {
  std::vector<LevelSlot> slots;
  for (int t = 1; t <= 3; ++t) {
    slots.push_back(LevelSlot{"t" + std::to_string(t), "copy/copy_100" + std::to_string(t),
                              "levels/t" + std::to_string(t) + ".txt"});
  }
  for (int n = 1; n <= 200; ++n) {
    slots.push_back(
        LevelSlot{std::to_string(n), levelPath(n), "levels/" + std::to_string(n) + ".txt"});
  }
  return slots;
}

}  // namespace

const std::vector<LevelSlot>& levelSlots() {
  static const std::vector<LevelSlot> slots = makeSlots();
  return slots;
}

const LevelSlot* levelSlot(std::string_view name) {
  for (const LevelSlot& slot : levelSlots()) {
    if (slot.name == name)
      return &slot;
  }
  return nullptr;
}

bool levelFileExists(const runtime::AssetRoot& root, const LevelSlot& slot) {
  std::string why;
  std::optional<std::filesystem::path> path = root.file(slot.file, why);
  std::error_code ec;
  return path && std::filesystem::exists(*path, ec);
}

void registerLevelFiles(runtime::ModuleRegistry& registry) {
  for (const LevelSlot& slot : levelSlots()) {
    registry.add(slot.modulePath, [&slot](runtime::State& state) {
      LevelFileRead read = loadLevelFile(state.service<runtime::AssetRoot>(), slot.file);
      // Refused whole: nothing of the level is defined, and the load answers false with the
      // file's one line.
      if (!read.level)
        throw runtime::ScriptError(read.line);
      runLevelModule(state, read.level, slot.modulePath);
    });
  }
}

}  // namespace arpg::script::copy
