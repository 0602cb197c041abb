// The content loader's fuzzing entry: any bytes, read as the file of every data table and of the
// two skill tables, give the rows that load and one line per record refused, or no rows and
// exactly one line; never a crash. A line always names the file. The level file, read through the
// same loader with checks of its own, has an entry of its own (level_file_fuzz.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/loader.hpp"
#include "script/ai_obj/ai_skill.hpp"
#include "script/config/data_tables.hpp"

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
  return 0;
}
