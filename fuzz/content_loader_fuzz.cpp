// The content loader's fuzzing entry: any bytes, read as the file of every schema the layer
// loads (each data table, the two skill tables and a level file), give the rows that load and one
// line per record refused, or no rows and exactly one line; never a crash. A line always names the
// file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/loader.hpp"
#include "script/ai_obj/ai_skill.hpp"
#include "script/config/data_tables.hpp"
#include "script/copy/level_file.hpp"

namespace {

constexpr std::string_view kFile = "fuzz.records";

void check(bool loaded, const std::vector<std::string>& lines) {
  if (!loaded && lines.size() != 1)
    std::abort();
  for (const std::string& line : lines) {
    if (line.size() < kFile.size() + 3 || line.compare(0, kFile.size(), kFile) != 0 ||
        line.compare(kFile.size(), 2, ": ") != 0)
      std::abort();
  }
}

template <class Row>
void checkSchema(std::string_view text, const arpg::content::Schema<Row>& schema) {
  arpg::content::Loaded<Row> loaded = arpg::content::readRows(text, kFile, schema);
  check(loaded.ok(), loaded.lines);
  if (loaded.ok())
    arpg::content::keyedTable(*loaded.rows, schema);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const arpg::script::config::TableForm* table : arpg::script::config::dataTables()) {
    arpg::script::config::TableCheck c = table->check(text, kFile);
    check(c.loaded, c.lines);
  }
  checkSchema(text, arpg::script::ai_obj::monsterSchema());
  checkSchema(text, arpg::script::ai_obj::skillSchema());
  // A level is one record, refused whole: it loads, or gives exactly one line.
  arpg::script::copy::LevelFileRead level = arpg::script::copy::readLevelFile(text, kFile);
  check(level.level != nullptr,
        level.level ? std::vector<std::string>{} : std::vector<std::string>{level.line});
  return 0;
}
