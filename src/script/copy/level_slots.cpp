#include "script/copy/level_file.hpp"

#include <filesystem>
#include <memory>
#include <system_error>

#include "runtime/script_error.hpp"
#include "script/copy/template_rows.hpp"

namespace arpg::script::copy {

namespace {

std::vector<LevelSlot> makeSlots() {
  std::vector<LevelSlot> slots;
  for (int t = 1; t <= 3; ++t) {
    slots.push_back(LevelSlot{"t" + std::to_string(t), "copy/copy_100" + std::to_string(t),
                              "levels/t" + std::to_string(t) + ".txt"});
  }
  for (int n = 1; n <= 200; ++n) {
    slots.push_back(LevelSlot{std::to_string(n), levelPath(n),
                              "levels/" + std::to_string(n) + ".txt", n >= 81 ? n : 0});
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

namespace {

bool fileThere(const runtime::AssetRoot& root, std::string_view file) {
  std::string why;
  std::optional<std::filesystem::path> path = root.file(file, why);
  std::error_code ec;
  return path && std::filesystem::exists(*path, ec);
}

}  // namespace

bool usesTemplateRow(const runtime::AssetRoot& root, const LevelSlot& slot) {
  return slot.templateLevel != 0 && !fileThere(root, slot.file);
}

std::string_view levelSourceFile(const runtime::AssetRoot& root, const LevelSlot& slot) {
  return usesTemplateRow(root, slot) ? kTemplateRowsFile : std::string_view(slot.file);
}

bool levelFileExists(const runtime::AssetRoot& root, const LevelSlot& slot) {
  if (!usesTemplateRow(root, slot))
    return fileThere(root, slot.file);
  if (!fileThere(root, kTemplateRowsFile))
    return false;
  std::shared_ptr<const TemplateRows> rows = loadTemplateRows(root);
  return !rows->fileFault.empty() || rows->rows.count(slot.templateLevel) ||
         rows->refused.count(slot.templateLevel);
}

std::optional<std::string> levelRefusal(const runtime::AssetRoot& root, const LevelSlot& slot) {
  if (usesTemplateRow(root, slot)) {
    TemplateRowRead read = templateRow(*loadTemplateRows(root), slot.templateLevel);
    return read.row ? std::nullopt : std::optional<std::string>(read.line);
  }
  LevelFileRead read = loadLevelFile(root, slot.file);
  return read.level ? std::nullopt : std::optional<std::string>(read.line);
}

namespace {

// Lines of rows that belong to no level are told to each state once for each reading of the rows
// file (one an asset root), with the first template level it loads.
void tellUnplaced(runtime::State& state, const std::shared_ptr<const TemplateRows>& rows) {
  struct Told {
    std::weak_ptr<const TemplateRows> rows;
  };
  Told& told = state.service<Told>();
  if (told.rows.lock() == rows)
    return;
  told.rows = rows;
  for (const std::string& line : rows->unplaced) {
    if (line != rows->fileFault)
      state.log().write(line);
  }
}

}  // namespace

void registerLevelFiles(runtime::ModuleRegistry& registry) {
  for (const LevelSlot& slot : levelSlots()) {
    registry.add(slot.modulePath, [&slot](runtime::State& state) {
      const runtime::AssetRoot& root = state.service<runtime::AssetRoot>();
      if (usesTemplateRow(root, slot)) {
        std::shared_ptr<const TemplateRows> rows = loadTemplateRows(root);
        tellUnplaced(state, rows);
        TemplateRowRead read = templateRow(*rows, slot.templateLevel);
        if (!read.row)
          throw runtime::ScriptError(read.line);
        runTemplateModule(state, read.row);
        return;
      }
      LevelFileRead read = loadLevelFile(root, slot.file);
      // Refused whole: nothing of the level is defined, and the load answers false with the
      // file's one line.
      if (!read.level)
        throw runtime::ScriptError(read.line);
      runLevelModule(state, read.level, slot.modulePath);
    });
  }
}

}  // namespace arpg::script::copy
