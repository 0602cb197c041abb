#include "script/copy/level_file.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include "runtime/script_error.hpp"
#include "script/copy/template_rows.hpp"

namespace arpg::script::copy {

namespace {

constexpr std::string_view kLevelPrefix = "copy/copy_";
constexpr int kTutorials = 3;
constexpr int kMostLevels = 999;  // the load path holds a level's number in three digits

// Every slot a level can have, in play order: the tutorials, then 1 to 999.
struct AllSlots {
  std::vector<LevelSlot> slots;
  std::map<std::string, std::size_t, std::less<>> byName;
  std::map<std::string, std::size_t, std::less<>> byPath;
  AllSlots() {
    for (int t = 1; t <= kTutorials; ++t) {
      slots.push_back(LevelSlot{"t" + std::to_string(t), "copy/copy_100" + std::to_string(t),
                                "levels/t" + std::to_string(t) + ".txt"});
    }
    for (int n = 1; n <= kMostLevels; ++n) {
      bool fromTemplate = n >= 81 && n <= 200;  // the seven-wave template's levels
      slots.push_back(LevelSlot{std::to_string(n), levelPath(n),
                                "levels/" + std::to_string(n) + ".txt", fromTemplate ? n : 0});
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
      byName.emplace(slots[i].name, i);
      byPath.emplace(slots[i].modulePath, i);
    }
  }
};

const AllSlots& allSlots() {
  static const AllSlots all;
  return all;
}

const LevelSlot* slotIn(const std::map<std::string, std::size_t, std::less<>>& index,
                        std::string_view key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : &allSlots().slots[it->second];
}

bool fileThere(const runtime::AssetRoot& root, std::string_view file) {
  std::string why;
  std::optional<std::filesystem::path> path = root.file(file, why);
  std::error_code ec;
  return path && std::filesystem::exists(*path, ec);
}

}  // namespace

const LevelSlot* levelSlot(std::string_view name) {
  return slotIn(allSlots().byName, name);
}

const LevelSlot* levelSlotOfPath(std::string_view modulePath) {
  return slotIn(allSlots().byPath, modulePath);
}

std::vector<LevelSlot> levelSlots(const runtime::AssetRoot& root) {
  const AllSlots& all = allSlots();
  std::set<std::size_t> there;
  std::string why;
  if (std::optional<std::filesystem::path> folder = root.file("levels", why)) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(*folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::filesystem::path& path = it->path();
      if (path.extension() != ".txt")
        continue;
      // A name the level's own file does not have ("02.txt", "t4.txt") is no level's.
      const LevelSlot* slot = levelSlot(path.stem().string());
      if (slot && slot->file == "levels/" + path.filename().string())
        there.insert(all.byName.at(slot->name));
    }
  }
  for (std::size_t i = 0; i < all.slots.size(); ++i) {
    if (all.slots[i].templateLevel != 0 && !there.count(i) && levelFileExists(root, all.slots[i]))
      there.insert(i);
  }
  std::vector<LevelSlot> out;
  for (std::size_t i : there)
    out.push_back(all.slots[i]);
  return out;
}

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
  // Every load path a level can have is a member, its file there or not: a level whose file is
  // missing or refused fails its load with the file's one line.
  registry.addFamily(
      std::string(kLevelPrefix),
      [](runtime::State& state, std::string_view rest) {
        const LevelSlot* found = levelSlotOfPath(std::string(kLevelPrefix) + std::string(rest));
        if (!found)
          throw runtime::ScriptError("no level module: " + std::string(rest));
        const LevelSlot& slot = *found;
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
      },
      [](runtime::State&, std::string_view rest) {
        return levelSlotOfPath(std::string(kLevelPrefix) + std::string(rest)) != nullptr;
      });
}

}  // namespace arpg::script::copy
