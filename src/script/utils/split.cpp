#include "script/utils/split.hpp"

#include <bit>
#include <cstdint>

namespace arpg::script::utils {

namespace {

constexpr std::uint64_t kLows = 0x7f7f7f7f7f7f7f7fu;
constexpr std::uint64_t kOnes = 0x0101010101010101u;

// The high bit of every byte of `word` that is `c`, and of no other: the exact test for a zero
// byte, applied to the word with `c` cancelled out.
std::uint64_t marks(std::uint64_t word, char c) {
  std::uint64_t v = word ^ (kOnes * static_cast<unsigned char>(c));
  return ~(((v & kLows) + kLows) | v | kLows);
}

// Up to eight bytes from `p`, the first in the lowest byte whatever the machine's byte order.
std::uint64_t load(const char* p, std::size_t count) {
  std::uint64_t w = 0;
  if (count == 8) {
    for (std::size_t k = 0; k < 8; ++k)
      w |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
    return w;
  }
  for (std::size_t k = 0; k < count; ++k)
    w |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
  return w;
}

}  // namespace

std::vector<std::string_view> splitString(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> fragments;
  if (separator.empty()) {
    fragments.push_back(text);
    return fragments;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      fragments.push_back(text.substr(start));
      return fragments;
    }
    fragments.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::size_t recordListCut(std::string_view text, std::size_t from, char separator) {
  std::size_t depth = 0;
  char quote = 0;  // the quote of the text being passed over, 0 outside texts
  // Bytes before this one are settled: the one after a backslash in a text is part of the text,
  // a quote too.
  std::size_t next = from;
  const std::size_t n = text.size();
  // Record texts run for a dozen bytes between the few that can change what the cut does: the
  // positions of those are found a word at a time and only they are looked at.
  for (std::size_t at8 = from; at8 < n; at8 += 8) {
    const std::size_t count = n - at8 < 8 ? n - at8 : 8;
    const std::uint64_t w = load(text.data() + at8, count);
    std::uint64_t m = marks(w, '"') | marks(w, '\'') | marks(w, '{') | marks(w, '}') |
                      marks(w, '\\') | marks(w, separator);
    if (count < 8)
      m &= (std::uint64_t{1} << (8 * count)) - 1;
    for (; m != 0; m &= m - 1) {
      const std::size_t at = at8 + static_cast<std::size_t>(std::countr_zero(m)) / 8;
      if (at < next)
        continue;
      // Worked out without branches: which of these bytes comes next follows no pattern that a
      // branch predictor could learn.
      const char c = text[at];
      const bool inText = quote != 0;
      const bool opens = !inText && (c == '"' || c == '\'');
      const bool closes = inText && c == quote;
      next = at + 1 + static_cast<std::size_t>(inText && c == '\\');
      quote = closes ? 0 : opens ? c : quote;
      const bool up = !inText && c == '{';
      const bool down = !inText && c == '}';
      depth += static_cast<std::size_t>(up);
      depth -= static_cast<std::size_t>(down && depth > 0);
      if (!inText && !opens && !up && !down && c == separator && depth == 0)
        return at;
    }
  }
  return n;
}

std::vector<std::string_view> splitRecordList(std::string_view text, char separator) {
  std::vector<std::string_view> fragments;
  for (std::size_t from = 0;;) {
    const std::size_t at = recordListCut(text, from, separator);
    fragments.push_back(text.substr(from, at - from));
    if (at == text.size())
      return fragments;
    from = at + 1;
  }
}

}  // namespace arpg::script::utils
