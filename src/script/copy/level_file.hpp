#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/asset_root.hpp"
#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"
#include "script/copy/editor_level.hpp"

namespace arpg::script::copy {

// What reading one level file gave: the checked level, or none and the one line that says which
// file, which field and why.
struct LevelFileRead {
  std::shared_ptr<const EditorLevel> level;
  std::string line;
};

// Reads the text of a level file (the record literal form; see assets/levels/README.md) and
// checks it whole: a level with any fault is refused.
LevelFileRead readLevelFile(std::string_view text, std::string_view file);

// As readLevelFile, for `file` under the asset root; loaded once per process and root.
LevelFileRead loadLevelFile(const runtime::AssetRoot& root, std::string_view file);

// One level the layer can run from a file: its name on the command line ("2", "t1"), the load
// path the host uses and the file under the asset root.
struct LevelSlot {
  std::string name;
  std::string modulePath;
  std::string file;
  // Levels 81 to 200 are rows of the seven-wave template's rows file where they have no file of
  // their own: the level's number, 0 for the others.
  int templateLevel = 0;
};

// The slot of a level by its name ("t1" to "t3", or a number from 1 to 999 written without
// leading zeros), or by its load path; none for a name or path no level can have.
const LevelSlot* levelSlot(std::string_view name);
const LevelSlot* levelSlotOfPath(std::string_view modulePath);

// The levels there are under the root, in play order (the tutorials, then by number): each
// whose own file lies in `levels/` (one that fails its check included), and each template level
// that the rows file gives (levelFileExists). Adding a level is adding its file.
std::vector<LevelSlot> levelSlots(const runtime::AssetRoot& root);

// Whether the slot's level is given by a row of the template's rows file (a level of 81 to 200
// without a file of its own).
bool usesTemplateRow(const runtime::AssetRoot& root, const LevelSlot& slot);
// The file that gives the slot's level: its own, or the template's rows file.
std::string_view levelSourceFile(const runtime::AssetRoot& root, const LevelSlot& slot);

// Whether the slot's file is there under the root, or for a template level whether the rows file
// gives it a row (either may still fail its check).
bool levelFileExists(const runtime::AssetRoot& root, const LevelSlot& slot);

// Every level there is for `state`: each slot whose load path the state has a module for and
// whose file lies under its asset root (one that fails its check included), in play order.
std::vector<LevelSlot> levelsOf(runtime::State& state);

// The one line that refuses the slot's level, or none when it loads.
std::optional<std::string> levelRefusal(const runtime::AssetRoot& root, const LevelSlot& slot);

// Registers the family of the levels' load paths, one member per slot; each loads its file when
// the host loads it, and a file that is missing or fails its check refuses the load with its one
// line.
void registerLevelFiles(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::copy
