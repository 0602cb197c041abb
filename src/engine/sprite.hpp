#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/node.hpp"
#include "engine/surface.hpp"

namespace arpg::engine {

// Where a sprite's picture comes from: a file, or a frame of the host's sheets. Its size is what
// the surface the sprite was made with answers; a file it does not know has no size (0 x 0).
struct Picture {
  enum class Source { None, File, Frame };
  Source source = Source::None;
  std::string name;
  bool found = true;  // false: a frame no sheet holds; the sprite shows nothing
};

class Sprite : public Node {
 public:
  Sprite() { setAnchorPoint({0.5, 0.5}); }
  static std::shared_ptr<Sprite> create();
  static std::shared_ptr<Sprite> createWithFile(const Surface& surface, std::string file);
  static std::shared_ptr<Sprite> createWithFrame(const Surface& surface, std::string name);
  std::string_view kind() const override { return "Sprite"; }

  // Replaces the picture; the content size follows it.
  void setFile(const Surface& surface, std::string file);
  void setFrame(const Surface& surface, std::string name);
  const Picture& picture() const { return picture_; }
  std::string describe() const override;

 private:
  Picture picture_;
};

// A stretched (nine-slice) sprite: its picture's border keeps its size, the middle stretches
// to the preferred size, which is also its content size.
class Scale9Sprite : public Node {
 public:
  Scale9Sprite() { setAnchorPoint({0.5, 0.5}); }
  static std::shared_ptr<Scale9Sprite> createWithFile(const Surface& surface, std::string file);
  static std::shared_ptr<Scale9Sprite> createWithFrame(const Surface& surface, std::string name);
  std::string_view kind() const override { return "Scale9Sprite"; }
  void setPreferredSize(Size s) { setContentSize(s); }
  Size preferredSize() const { return contentSize(); }
  // The picture's own size, before stretching.
  Size originalSize() const { return original_; }
  const Picture& picture() const { return picture_; }
  std::string describe() const override;

 private:
  Picture picture_;
  Size original_;
};

std::string describePicture(const Picture& p);

}  // namespace arpg::engine
