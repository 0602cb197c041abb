#include "engine/sprite.hpp"

#include "runtime/format.hpp"

namespace arpg::engine {

const SpriteFrame* SpriteFrameCache::find(std::string_view name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &it->second;
}

Size PictureCatalog::sizeOf(std::string_view file) const {
  auto it = sizes_.find(file);
  return it == sizes_.end() ? Size{0, 0} : it->second;
}

std::shared_ptr<Sprite> Sprite::create() {
  return makeNode<Sprite>();
}

std::shared_ptr<Sprite> Sprite::createWithFile(const PictureCatalog& pictures, std::string file) {
  auto s = create();
  s->setFile(pictures, std::move(file));
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(const SpriteFrameCache& frames, std::string name) {
  auto s = create();
  s->setFrame(frames, std::move(name));
  return s;
}

void Sprite::setFile(const PictureCatalog& pictures, std::string file) {
  setContentSize(pictures.sizeOf(file));
  picture_ = Picture{Picture::Source::File, std::move(file), true};
}

void Sprite::setFrame(const SpriteFrameCache& frames, std::string name) {
  const SpriteFrame* f = frames.find(name);
  setContentSize(f ? f->size : Size{});
  picture_ = Picture{Picture::Source::Frame, std::move(name), f != nullptr};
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

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithFile(const PictureCatalog& pictures,
                                                           std::string file) {
  auto s = makeNode<Scale9Sprite>();
  s->original_ = pictures.sizeOf(file);
  s->setContentSize(s->original_);
  s->picture_ = Picture{Picture::Source::File, std::move(file), true};
  return s;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithFrame(const SpriteFrameCache& frames,
                                                            std::string name) {
  auto s = makeNode<Scale9Sprite>();
  const SpriteFrame* f = frames.find(name);
  s->original_ = f ? f->size : Size{};
  s->setContentSize(s->original_);
  s->picture_ = Picture{Picture::Source::Frame, std::move(name), f != nullptr};
  return s;
}

std::string Scale9Sprite::describe() const {
  return describePicture(picture_);
}

}  // namespace arpg::engine
