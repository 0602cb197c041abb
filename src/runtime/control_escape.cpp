/*
 * One byte test serves both functions, so hasControls answers true exactly when escapeControls
 * would change the text.
 */
#include "runtime/control_escape.hpp"

#include <algorithm>

namespace arpg::runtime {

namespace {

// Takes an unsigned byte: as a negative char, a UTF-8 byte from 0x80 up would count as below 0x20.
bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

}  // namespace

bool hasControls(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return isControl(static_cast<unsigned char>(c)); });
}

std::string escapeControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (!isControl(c)) {
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += "\\x";
      // 0x1b gives \x1b: high half 1, low half 11, which is 'b'.
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

}  // namespace arpg::runtime
