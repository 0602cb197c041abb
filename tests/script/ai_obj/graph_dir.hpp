#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace arpg::testing {

// An asset root of its own for behaviour graphs written by a test: `ai/` holds the graphs, the
// skill tables are the game's.
class GraphDir {
 public:
  GraphDir() {
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("arpg_graphs_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "ai");
    std::filesystem::create_directory_symlink(std::filesystem::path(ARPG_TEST_ASSETS) / "ai_skill",
                                              root_ / "ai_skill");
  }
  ~GraphDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  GraphDir(const GraphDir&) = delete;
  GraphDir& operator=(const GraphDir&) = delete;

  void write(std::string_view name, std::string_view text) const {
    std::ofstream(root_ / "ai" / name) << text;
  }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

// The text of a graph: the eight base rows, then `rows` (own property rows), `nodes`, and any
// further fields.
inline std::string graphText(int id, std::string_view rows, std::string_view nodes,
                             std::string_view more = "") {
  std::string t = "{ id = " + std::to_string(id) + ", propertys = {\n";
  for (const char* base :
       {"myID", "skillID", "speed", "speedScale", "bornDir", "bornX", "bornY", "targetID"})
    t += std::string("  { command = \"") + base + "\", value = 0 },\n";
  t += std::string(rows) + "},\n items = {\n" + std::string(nodes) + "},\n" + std::string(more) +
       "}\n";
  return t;
}

}  // namespace arpg::testing
