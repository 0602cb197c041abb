/*
 * Gives sprite nodes their picture and content size by asking a surface. The surface is consulted
 * only while a picture is being set and is not stored, so a sprite keeps the size it was answered
 * then. A plain sprite is made empty and then filled through its setters, while the nine-slice
 * kind is filled inside its create functions and also keeps the picture's unstretched size.
 */
#include "engine/sprite.hpp"

#include <optional>

#include "runtime/format.hpp"

namespace arpg::engine {

std::shared_ptr<Sprite> Sprite::create() {
  return makeNode<Sprite>();
}

std::shared_ptr<Sprite> Sprite::createWithFile(const Surface& surface, std::string file) {
  auto s = create();
  s->setFile(surface, std::move(file));
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(const Surface& surface, std::string name) {
  auto s = create();
  s->setFrame(surface, std::move(name));
  return s;
}

void Sprite::setFile(const Surface& surface, std::string file) {
  // Asks for the size before the next statement moves `file` away; an unknown file gives 0 x 0.
  setContentSize(surface.pictureSize(file).value_or(Size{}));
  picture_ = Picture{Picture::Source::File, std::move(file), true};
}

void Sprite::setFrame(const Surface& surface, std::string name) {
  std::optional<Size> size = surface.spriteFrameSize(name);
  setContentSize(size.value_or(Size{}));
  // A frame records whether the lookup succeeded, which later adds " missing" to the description;
  // a file is marked found in either case.
  picture_ = Picture{Picture::Source::Frame, std::move(name), size.has_value()};
}

std::string describePicture(const Picture& p) {
  switch (p.source) {
    case Picture::Source::None:
      return {};
    case Picture::Source::File:
      return "file=" + runtime::quotedText(p.name);
    case Picture::Source::Frame:
      return "frame=" + runtime::quotedText(p.name) + (p.found ? "" : " missing");
  }
  return {};
}

std::string Sprite::describe() const {
  return describePicture(picture_);
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithFile(const Surface& surface,
                                                           std::string file) {
  auto s = makeNode<Scale9Sprite>();
  s->original_ = surface.pictureSize(file).value_or(Size{});
  // The content size starts at the picture's own size; setPreferredSize changes only the former,
  // so a 40 x 40 picture stretched to 200 x 60 still has 40 x 40 in `original_`.
  s->setContentSize(s->original_);
  s->picture_ = Picture{Picture::Source::File, std::move(file), true};
  return s;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithFrame(const Surface& surface,
                                                            std::string name) {
  auto s = makeNode<Scale9Sprite>();
  std::optional<Size> size = surface.spriteFrameSize(name);
  s->original_ = size.value_or(Size{});
  s->setContentSize(s->original_);
  s->picture_ = Picture{Picture::Source::Frame, std::move(name), size.has_value()};
  return s;
}

std::string Scale9Sprite::describe() const {
  return describePicture(picture_);
}

}  // namespace arpg::engine
