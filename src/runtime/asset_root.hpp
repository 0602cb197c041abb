#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace arpg::runtime {

// The folder under which the layer finds its files (layouts, data tables): a setting of the
// embedding, kept as a service of the state (`state.service<AssetRoot>()`). The layer never
// guesses a folder of its own: until one is set, every load that needs it is refused with one
// line. The environment variable ARPG_ASSET_ROOT, when set and not empty, is the folder that a
// new state starts with, so that a tool or a test run can point every state at one folder.
class AssetRoot {
 public:
  AssetRoot();

  // Another folder lets go of what was read under this one.
  void set(std::filesystem::path folder) {
    if (folder != path_)
      read_.clear();
    path_ = std::move(folder);
  }
  // Empty when no folder is set.
  const std::filesystem::path& path() const { return path_; }
  bool isSet() const { return !path_.empty(); }
  // Where the file `relative` ("ui_ccbi/x.ccbi") lies, or none with the reason: a path that is
  // not relative or leaves the folder by "..", or no folder set. File names come from modules
  // and data; they never reach outside the assets all the same.
  std::optional<std::filesystem::path> file(std::string_view relative, std::string& why) const;

  // What the layer read from the file `relative` as content of the kind `kind`
  // (content/shared_rows.hpp), or none: kept here for as long as the folder stays, so that the
  // state whose root this is holds what it read, and content that no state holds any more can
  // go.
  std::shared_ptr<const void> read(std::string_view relative, std::type_index kind) const;
  void keepRead(std::string_view relative, std::type_index kind,
                std::shared_ptr<const void> content) const;

 private:
  std::filesystem::path path_;
  // A cache of the state that owns this root, used by that state's thread alone.
  mutable std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> read_;
};

}  // namespace arpg::runtime
