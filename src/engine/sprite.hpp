#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/node.hpp"

namespace arpg::engine {

// A named picture region of a sheet, as the host's sprite-frame cache holds it.
struct SpriteFrame {
  std::string texture;
  Size size;
};

// The shared cache of named frames. The host fills it from its sheets; the stand-in is filled
// by tests and by the defaults of the director.
class SpriteFrameCache {
 public:
  void add(std::string name, SpriteFrame frame) { frames_[std::move(name)] = std::move(frame); }
  const SpriteFrame* find(std::string_view name) const;
  void clear() { frames_.clear(); }

 private:
  std::map<std::string, SpriteFrame, std::less<>> frames_;
};

// Sizes of picture files. A file the catalogue does not know has no size (0 x 0), so that a
// layout stays usable without the pictures.
class PictureCatalog {
 public:
  void add(std::string file, Size size) { sizes_[std::move(file)] = size; }
  Size sizeOf(std::string_view file) const;

 private:
  std::map<std::string, Size, std::less<>> sizes_;
};

// Where a sprite's picture comes from: a file, or a frame of the shared cache.
struct Picture {
  enum class Source { None, File, Frame };
  Source source = Source::None;
  std::string name;
  bool found = true;  // false: a frame the cache does not hold; the sprite shows nothing
};

class Sprite : public Node {
 public:
  Sprite() { setAnchorPoint({0.5, 0.5}); }
  static std::shared_ptr<Sprite> create();
  static std::shared_ptr<Sprite> createWithFile(const PictureCatalog& pictures, std::string file);
  static std::shared_ptr<Sprite> createWithFrame(const SpriteFrameCache& frames, std::string name);
  std::string_view kind() const override { return "Sprite"; }

  // Replaces the picture; the content size follows it.
  void setFile(const PictureCatalog& pictures, std::string file);
  void setFrame(const SpriteFrameCache& frames, std::string name);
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
  static std::shared_ptr<Scale9Sprite> createWithFile(const PictureCatalog& pictures,
                                                      std::string file);
  static std::shared_ptr<Scale9Sprite> createWithFrame(const SpriteFrameCache& frames,
                                                       std::string name);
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
