#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace arpg::runtime {

// Where byte `offset` of `text` stands as an editor shows it: "line 3, column 7", lines and
// columns counted from 1, a column in characters (the continuation bytes of a UTF-8 character
// count for nothing). A person mends a file by line and column, not by a byte offset.
inline std::string textPlace(std::string_view text, std::size_t offset) {
  if (offset > text.size())
    offset = text.size();
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xc0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace arpg::runtime
