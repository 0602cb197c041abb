#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace arpg::engine {

// How the stand-in measures text, since it has no fonts. The rule, which every label and the
// rich-text label follow:
// - a code point below U+0080 advances half the font size; any other code point (CJK and the
//   full-width forms) advances the whole font size;
// - a line is 1.25 x the font size high (20 -> 25), or as high as the tallest picture on it;
// - with a wrap width above 0, a line breaks before the glyph that would make it wider than
//   the wrap width: at the last blank of the line when there is one (the blank is dropped),
//   otherwise right before that glyph; a glyph wider than the wrap width on its own keeps a
//   line of its own; "\n" always breaks;
// - an empty text has no line and is 0 high.
inline constexpr double kLineHeightFactor = 1.25;

// Decodes UTF-8; a malformed byte counts as one code point of its own.
std::vector<std::uint32_t> codePoints(std::string_view utf8);
double glyphAdvance(std::uint32_t cp, double fontSize);

// One item to lay out: a glyph or a picture.
struct LayoutItem {
  double width = 0;
  double height = 0;
  bool blank = false;
  bool newline = false;
};

struct LaidOutLine {
  std::size_t first = 0;  // index of its first item
  std::size_t count = 0;  // items on it (a dropped blank at the break is not counted)
  double width = 0;
  double height = 0;
};

// Appends one item per code point of `text`.
void appendGlyphs(std::string_view text, double fontSize, std::vector<LayoutItem>& items);

struct TextExtent {
  double width = 0;  // of the widest line
  double height = 0;
  std::size_t lines = 0;
};
// Breaks the items into lines of a text of `fontSize` and measures them.
TextExtent measureText(const std::vector<LayoutItem>& items, double wrapWidth, double fontSize);

std::vector<LaidOutLine> breakLines(const std::vector<LayoutItem>& items, double wrapWidth,
                                    double lineHeight);

}  // namespace arpg::engine
