#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/geometry.hpp"

namespace arpg::engine {

class Node;

// A font as the engine names it to its surface: the font file a layout or a window gives, and
// the size in points.
struct Font {
  std::string_view file;
  double size = 0;
};

// The outward edges of the engine, which the host fills. The engine keeps the scene, the
// layout of text (lines, wrapping, pictures inline: text_layout.hpp), touches and actions; what
// only the host can know it asks here: how far a glyph of a font advances and how high a line of
// it is, how large a picture file or a frame of the host's sheets is, and how to draw a tree.
//
// One surface serves one director (Director::setSurface); every label and sprite made through
// that director measures with it, a label for as long as it lives, so a host installs its own
// before it opens the first window. The engine asks from the thread of the state it serves. The
// stand-in host's surface is StandInSurface.
class Surface {
 public:
  virtual ~Surface() = default;

  // --- text ---
  // How far the pen moves past the code point `codePoint` (any but "\n") in `font`.
  virtual double glyphAdvance(const Font& font, std::uint32_t codePoint) const = 0;
  // The height of a line of `font` (a line holding a taller picture is as high as the picture).
  virtual double lineHeight(const Font& font) const = 0;

  // --- pictures ---
  // The size of the picture file `file` (a path under the host's resources, as the windows name
  // it); none when the host has no such picture, which is then shown at no size.
  virtual std::optional<Size> pictureSize(std::string_view file) const = 0;
  // The size of the frame `name` of the host's loaded sheets; none when no sheet holds it (the
  // sprite then shows nothing and a layout that names it says so).
  virtual std::optional<Size> spriteFrameSize(std::string_view name) const = 0;

  // --- drawing ---
  // Draws the tree under `root` (the running scene, once a frame: Director::draw), in draw
  // order: Node::children() sorts them.
  virtual void draw(const Node& root) = 0;
};

// What a label keeps of the surface it measures with.
using MeasuringSurface = std::shared_ptr<const Surface>;

}  // namespace arpg::engine
