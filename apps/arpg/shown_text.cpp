#include "shown_text.hpp"

namespace arpg::cli {

namespace {

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

// Where a cut at `at` or before it leaves whole UTF-8 sequences.
std::size_t cutAt(std::string_view text, std::size_t at) {
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80)
    --at;
  return at;
}

}  // namespace

std::string escapedControls(std::string_view text) {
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
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

std::string shownArgument(std::string_view text) {
  if (text.size() <= kShownArgumentBytes)
    return escapedControls(text);
  return escapedControls(text.substr(0, cutAt(text, kShownArgumentBytes))) + "... (" +
         std::to_string(text.size()) + " bytes in all)";
}

}  // namespace arpg::cli
