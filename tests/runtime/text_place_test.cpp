#include "runtime/text_place.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace arpg::runtime {
namespace {

TEST(TextPlace, NamesLineAndColumnInCharacters) {
  struct Case {
    std::string text;
    std::size_t offset;
    const char* place;
  } cases[] = {
      {"", 0, "line 1, column 1"},
      {"{ a = }", 6, "line 1, column 7"},
      {"{\n  a = }", 8, "line 2, column 7"},
      {"a\n\nb", 3, "line 3, column 1"},
      // The three bytes of one CJK character are one column.
      {"\xe5\x8b\x87x", 3, "line 1, column 2"},
      // An offset past the end stands at the end.
      {"ab", 9, "line 1, column 3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(textPlace(c.text, c.offset), c.place) << c.text;
}

}  // namespace
}  // namespace arpg::runtime
