/*
 * Turns text into measured items and items into lines. Text is decoded to code points,
 * appendGlyphs makes one item of each with the surface's advance, and breakLines groups the items
 * greedily into lines that refer to them by index. measureText runs the same breaking and reduces
 * the lines to an extent, so measuring and placing agree when given the same wrap width and line
 * height.
 */
#include "engine/text_layout.hpp"

#include <algorithm>

namespace arpg::engine {

std::vector<std::uint32_t> codePoints(std::string_view s) {
  std::vector<std::uint32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    std::size_t len = c < 0x80           ? 1
                      : (c >> 5) == 0x6  ? 2
                      : (c >> 4) == 0xE  ? 3
                      : (c >> 3) == 0x1E ? 4
                                         : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(c);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits. For C3 A9 the mask is 1F, leaving 3, and the loop
    // appends the low six bits 29 to give E9.
    std::uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(c);
      // Advances by one byte only, so the bytes after a broken lead are decoded afresh.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

void appendGlyphs(const Surface& surface, const Font& font, std::string_view text,
                  std::vector<LayoutItem>& items) {
  for (std::uint32_t cp : codePoints(text)) {
    items.push_back(
        LayoutItem{cp == '\n' ? 0 : surface.glyphAdvance(font, cp), 0, cp == ' ', cp == '\n'});
  }
}

TextExtent measureText(const std::vector<LayoutItem>& items, double wrap, double lineHeight) {
  TextExtent e;
  std::vector<LaidOutLine> lines = breakLines(items, wrap, lineHeight);
  for (const auto& l : lines) {
    e.width = std::max(e.width, l.width);
    e.height += l.height;
  }
  e.lines = lines.size();
  return e;
}

std::vector<LaidOutLine> breakLines(const std::vector<LayoutItem>& items, double wrap,
                                    double lineHeight) {
  std::vector<LaidOutLine> lines;
  if (items.empty())
    return lines;
  LaidOutLine cur{0, 0, 0, lineHeight};
  std::size_t lastBlank = SIZE_MAX;  // index of the last blank on the current line
  auto finish = [&](std::size_t nextFirst) {
    lines.push_back(cur);
    cur = LaidOutLine{nextFirst, 0, 0, lineHeight};
    lastBlank = SIZE_MAX;
  };
  auto measure = [&](LaidOutLine& l) {
    l.width = 0;
    l.height = lineHeight;
    for (std::size_t k = l.first; k < l.first + l.count; ++k) {
      l.width += items[k].width;
      l.height = std::max(l.height, items[k].height);
    }
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LayoutItem& it = items[i];
    if (it.newline) {
      finish(i + 1);
      continue;
    }
    // A blank never causes a break, so trailing blanks may push a line past the wrap width. An
    // item too wide on its own stays on the line it starts, because an empty line is never broken.
    if (wrap > 0 && cur.count > 0 && cur.width + it.width > wrap && !it.blank) {
      // A blank that opens the line is no break point, as the line above it would be empty.
      if (lastBlank != SIZE_MAX && lastBlank > cur.first) {
        // Break at the blank: the blank goes, the word after it moves down.
        LaidOutLine head = cur;
        head.count = lastBlank - cur.first;
        measure(head);
        // With wrap 50 and items 10 wide, "ab cde" overflows at "e": the head is "ab" (20), the
        // tail is "cd" (20), and "e" then joins it to make 30.
        LaidOutLine tail{lastBlank + 1, cur.first + cur.count - (lastBlank + 1), 0, lineHeight};
        measure(tail);
        lines.push_back(head);
        cur = tail;
        lastBlank = SIZE_MAX;
        // The moved tail may still lack room for a wide item such as a picture; the tail then
        // becomes a line of its own.
        if (cur.count > 0 && cur.width + it.width > wrap)
          finish(i);
      } else {
        finish(i);
      }
    }
    if (it.blank)
      lastBlank = i;
    ++cur.count;
    cur.width += it.width;
    cur.height = std::max(cur.height, it.height);
  }
  // The last line is added even when empty, so "a\n" gives two lines.
  lines.push_back(cur);
  return lines;
}

}  // namespace arpg::engine
