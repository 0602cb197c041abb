#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace arpg::test {

// An asset root of a test's own that is the game's assets, linked entry by entry, but for what
// the test puts in their place: a folder of fixtures, or a file of its own.
class LinkedAssetRoot {
 public:
  LinkedAssetRoot() {
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("arpg_linked_assets_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    linkEntries(ARPG_TEST_ASSETS, root_);
  }
  ~LinkedAssetRoot() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  LinkedAssetRoot(const LinkedAssetRoot&) = delete;
  LinkedAssetRoot& operator=(const LinkedAssetRoot&) = delete;

  // The folder `name` of the root is `target` instead of the game's.
  void linkFolder(std::string_view name, const std::filesystem::path& target) {
    std::filesystem::remove(root_ / name);
    std::filesystem::create_directory_symlink(target, root_ / name);
  }
  // The file `file` ("config/week_data.records") holds `text` instead of the game's; the other
  // entries of its folder stay the game's.
  void write(std::string_view file, std::string_view text) {
    std::filesystem::path path = root_ / file;
    std::filesystem::path folder = path.parent_path();
    if (std::filesystem::is_symlink(folder)) {
      std::filesystem::path game = std::filesystem::read_symlink(folder);
      std::filesystem::remove(folder);
      std::filesystem::create_directory(folder);
      linkEntries(game, folder);
    }
    std::filesystem::remove(path);
    std::ofstream(path) << text;
  }

  std::string root() const { return root_.string(); }

 private:
  static void linkEntries(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(from))
      std::filesystem::create_symlink(e.path(), to / e.path().filename());
  }

  std::filesystem::path root_;
};

// The game's assets with one data table that cannot be read: the start-up stops at the table
// loader, before the event bus and the AI library are loaded.
class BrokenTableRoot : public LinkedAssetRoot {
 public:
  BrokenTableRoot() { write("config/week_data.records", "{ { id = 1, "); }
};

}  // namespace arpg::test
