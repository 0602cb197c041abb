#pragma once

#include <filesystem>

namespace arpg::runtime {

// The folder under which the layer finds its files (layouts, data tables): a setting of the
// embedding, kept as a service of the state (`state.service<AssetRoot>()`). The layer never
// guesses a folder of its own: until one is set, every load that needs it is refused with one
// line. The environment variable ARPG_ASSET_ROOT, when set and not empty, is the folder that a
// new state starts with, so that a tool or a test run can point every state at one folder.
class AssetRoot {
 public:
  AssetRoot();

  void set(std::filesystem::path folder) { path_ = std::move(folder); }
  // Empty when no folder is set.
  const std::filesystem::path& path() const { return path_; }
  bool isSet() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

}  // namespace arpg::runtime
