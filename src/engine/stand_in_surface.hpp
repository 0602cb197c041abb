#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/surface.hpp"

namespace arpg::engine {

// The stand-in host's surface: it has no fonts, no pictures and no screen.
// - Text, by one rule that every label and the rich-text label follow: a code point below U+0080
//   advances half the font size, any other (CJK and the full-width forms) the whole font size;
//   a line is 1.25 x the font size high (20 -> 25).
// - Pictures and frames: the sizes it is given (addPicture, addFrame); a picture it was not given
//   has no size, so that a layout stays usable without the pictures, and a frame it was not
//   given is missing.
// - Drawing: the text dump of the tree (tree_dump.hpp), handed to the draw sink when one is set.
class StandInSurface : public Surface {
 public:
  using DrawSink = std::function<void(std::string_view dump)>;

  static constexpr double kLineHeightFactor = 1.25;

  double glyphAdvance(const Font& font, std::uint32_t codePoint) const override;
  double lineHeight(const Font& font) const override;
  std::optional<Size> pictureSize(std::string_view file) const override;
  std::optional<Size> spriteFrameSize(std::string_view name) const override;
  void draw(const Node& root) override;

  void addPicture(std::string file, Size size) { pictures_[std::move(file)] = size; }
  void addFrame(std::string name, Size size) { frames_[std::move(name)] = size; }
  void setDrawSink(DrawSink sink) { sink_ = std::move(sink); }

 private:
  std::map<std::string, Size, std::less<>> pictures_;
  std::map<std::string, Size, std::less<>> frames_;
  DrawSink sink_;
};

}  // namespace arpg::engine
