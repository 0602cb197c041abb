#include "script/utils/record_list_cut.hpp"

#include <bit>
#include <cstdint>

namespace arpg::script::utils {

namespace {

constexpr std::uint64_t kLows = 0x7f7f7f7f7f7f7f7fu;
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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

bool isQuote(char c) {
  return c == '"' || c == '\'';
}

// The cut of a fragment whose quotes and braces all close: the first separator from `from` that
// stands outside texts and braces, or the text's size. `closed` tells whether every quote and
// brace opened in what was passed over closed again; when it did not, the fragment is broken.
std::size_t soundCut(std::string_view text, std::size_t from, char separator, bool& closed) {
  std::size_t depth = 0;
  char quote = 0;  // the quote of the text being passed over, 0 outside texts
  // Bytes before this one are settled: the one after a backslash in a text is part of the text,
  // a quote too.
  std::size_t next = from;
  const std::size_t n = text.size();
  closed = true;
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
      const bool opens = !inText && isQuote(c);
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
  closed = quote == 0 && depth == 0;
  return n;
}

// Where a text that starts at `from` ends, at its closing `quote`; kNone when it never does.
std::size_t textEnd(std::string_view text, std::size_t from, char quote) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == quote)
      return i;
    if (text[i] == '\\')
      ++i;
  }
  return kNone;
}

}  // namespace

std::size_t RecordListCutter::cut(std::size_t from) {
  if (!settled_) {
    bool closed = true;
    const std::size_t end = soundCut(text_, from, separator_, closed);
    if (closed)
      return end;
    settleRest(from);
  }
  while (nextEnd_ < ends_.size() && ends_[nextEnd_] < from)
    ++nextEnd_;
  return nextEnd_ < ends_.size() ? ends_[nextEnd_] : text_.size();
}

// One pass over the rest of the text from the broken fragment at `from`. A quote opens a text
// only when the text closes; a quote that never closes stands for itself. A separator outside
// texts may cut unless a pair of braces around it closes later: such a separator is inside a
// record that is sound, and inside it a separator never cuts. A separator that is a quote or a
// brace keeps that meaning, as it does for sound fragments.
//
// Seen from any separator that may cut, the rest of the text holds the same texts and the same
// pairs of braces as seen from `from`, so these cuts serve every later fragment too.
void RecordListCutter::settleRest(std::size_t from) {
  settled_ = true;
  // Once a text of one quote never closes, none that starts later with that quote does: its
  // opening quote lies in the first text's bytes as an escaped one, so from there on both texts
  // take the same bytes. This keeps the pass linear however many quotes never close.
  bool neverCloses[2] = {false, false};
  struct Open {
    std::size_t at;
    std::size_t depth;
  };
  // The separators that may still cut, in text order; their depths never fall along the list,
  // since a brace that closes takes away every separator deeper than where it leaves the depth.
  std::vector<Open> open;
  std::size_t depth = 0;
  const std::size_t n = text_.size();
  for (std::size_t i = from; i < n; ++i) {
    const char c = text_[i];
    if (isQuote(c)) {
      bool& never = neverCloses[c == '"' ? 0 : 1];
      const std::size_t end = never ? kNone : textEnd(text_, i + 1, c);
      if (end != kNone) {
        i = end;
      } else {
        never = true;
      }
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth > 0)
        --depth;
      while (!open.empty() && open.back().depth > depth)
        open.pop_back();
    } else if (c == separator_) {
      open.push_back({i, depth});
    }
  }
  ends_.reserve(open.size());
  for (const Open& o : open)
    ends_.push_back(o.at);
}

}  // namespace arpg::script::utils
