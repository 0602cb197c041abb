// The level files' fuzzing entry: any bytes, read as a level file, as the main city's scene file
// and as the template levels' rows file (assets/levels/README.md), never crash. A level or a
// scene is refused whole, so it loads or gives exactly one line; the rows file refuses a bad row
// alone, a level is either given or refused, and a file that cannot be used at all gives no row.
// Every line names the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "script/copy/level_file.hpp"
#include "script/copy/scene_file.hpp"
#include "script/copy/template_rows.hpp"

namespace {

constexpr std::string_view kFile = "fuzz.txt";

void check(bool holds) {
  if (!holds)
    std::abort();
}

void checkLine(const std::string& line) {
  check(line.size() > kFile.size() + 2 && line.compare(0, kFile.size(), kFile) == 0 &&
        line.compare(kFile.size(), 2, ": ") == 0);
}

void readLevel(std::string_view text) {
  arpg::script::copy::LevelFileRead read = arpg::script::copy::readLevelFile(text, kFile);
  if (read.level) {
    check(read.line.empty());
    check(!read.level->waves.empty());
  } else {
    checkLine(read.line);
  }
}

void readScene(std::string_view text) {
  arpg::script::copy::SceneFileRead read = arpg::script::copy::readSceneFile(text, kFile);
  if (read.scene) {
    check(read.line.empty());
    check(!read.scene->bands.empty());
  } else {
    checkLine(read.line);
  }
}

void readRows(std::string_view text) {
  arpg::script::copy::TemplateRows rows = arpg::script::copy::readTemplateRows(text, kFile);
  if (!rows.fileFault.empty()) {
    checkLine(rows.fileFault);
    check(rows.rows.empty() && rows.refused.empty() && rows.unplaced.size() == 1);
  }
  for (const auto& [level, row] : rows.rows) {
    check(row && row->level == level && !rows.refused.count(level));
    check(arpg::script::copy::templateRow(rows, level).row == row);
  }
  for (const auto& [level, line] : rows.refused) {
    checkLine(line);
    arpg::script::copy::TemplateRowRead read = arpg::script::copy::templateRow(rows, level);
    check(!read.row && read.line == line);
  }
  for (const std::string& line : rows.unplaced)
    checkLine(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  readLevel(text);
  readScene(text);
  readRows(text);
  return 0;
}
