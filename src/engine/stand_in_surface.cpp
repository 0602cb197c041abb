/*
 * Answers text measures by fixed arithmetic and picture sizes from two maps filled by the caller,
 * and turns drawing into a text dump.
 */
#include "engine/stand_in_surface.hpp"

#include "engine/tree_dump.hpp"

namespace arpg::engine {

double StandInSurface::glyphAdvance(const Font& font, std::uint32_t codePoint) const {
  // At size 20, "A" advances 10 and a CJK character 20.
  return codePoint < 0x80 ? font.size * 0.5 : font.size;
}

double StandInSurface::lineHeight(const Font& font) const {
  return font.size * kLineHeightFactor;
}

std::optional<Size> StandInSurface::pictureSize(std::string_view file) const {
  auto it = pictures_.find(file);
  return it == pictures_.end() ? std::nullopt : std::optional<Size>(it->second);
}

std::optional<Size> StandInSurface::spriteFrameSize(std::string_view name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? std::nullopt : std::optional<Size>(it->second);
}

void StandInSurface::draw(const Node& root) {
  // Without a sink the tree is not even walked.
  if (sink_)
    sink_(dumpTree(root));
}

}  // namespace arpg::engine
