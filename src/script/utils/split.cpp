#include "script/utils/split.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace arpg::script::utils {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;

// Whether one of the eight bytes of `word` is `c`: the classic test for a zero byte, applied to
// the word with `c` cancelled out. Exact, and the same on either byte order.
bool holds(std::uint64_t word, char c) {
  std::uint64_t v = word ^ (kOnes * static_cast<unsigned char>(c));
  return ((v - kOnes) & ~v & (kOnes << 7)) != 0;
}

}  // namespace

std::vector<std::string_view> splitString(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  if (separator.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::vector<std::string_view> splitRecordList(std::string_view text, char separator) {
  // Only these bytes can change what the cut does; the rest are passed over in a tight loop,
  // as are the insides of quoted texts up to their closing quote or next backslash.
  std::array<bool, 256> stops{};
  for (char c : {'"', '\'', '{', '}', separator})
    stops[static_cast<unsigned char>(c)] = true;

  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t depth = 0;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (true) {
    // Record texts run for dozens of bytes between stops: pass them over a word at a time.
    for (std::uint64_t w; i + 8 <= n; i += 8) {
      std::memcpy(&w, text.data() + i, 8);
      if (holds(w, '{') || holds(w, '}') || holds(w, '"') || holds(w, '\'') || holds(w, separator))
        break;
    }
    while (i < n && !stops[static_cast<unsigned char>(text[i])])
      ++i;
    if (i >= n)
      break;
    char c = text[i++];
    if (c == '"' || c == '\'') {
      while (i < n && text[i] != c)
        i += text[i] == '\\' ? 2 : 1;  // the escaped character is part of the text, a quote too
      ++i;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth > 0)
        --depth;
    } else if (depth == 0) {
      pieces.push_back(text.substr(start, i - 1 - start));
      start = i;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace arpg::script::utils
