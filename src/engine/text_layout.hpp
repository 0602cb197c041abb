#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/surface.hpp"

namespace arpg::engine {

// How the engine lays text out, from the measures its surface gives (surface.hpp): every label
// and the rich-text label follow it.
// - each code point is one item as wide as the surface's advance for it; a picture inline is one
//   item of its own size;
// - a line is as high as the font's line height, or as high as the tallest picture on it;
// - with a wrap width above 0, a line breaks before the item that would make it wider than
//   the wrap width: at the last blank of the line when there is one (the blank is dropped),
//   otherwise right before that item; an item wider than the wrap width on its own keeps a
//   line of its own; "\n" always breaks;
// - an empty text has no line and is 0 high.

// Decodes UTF-8; a malformed byte counts as one code point of its own.
std::vector<std::uint32_t> codePoints(std::string_view utf8);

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

// Appends one item per code point of `text` in `font`, as wide as `surface` advances it.
void appendGlyphs(const Surface& surface, const Font& font, std::string_view text,
                  std::vector<LayoutItem>& items);

struct TextExtent {
  double width = 0;  // of the widest line
  double height = 0;
  std::size_t lines = 0;
};
// Breaks the items into lines of at least `lineHeight` and measures them.
TextExtent measureText(const std::vector<LayoutItem>& items, double wrapWidth, double lineHeight);

std::vector<LaidOutLine> breakLines(const std::vector<LayoutItem>& items, double wrapWidth,
                                    double lineHeight);

}  // namespace arpg::engine
