/*
 * Turns touches on a node into press and release events and passes them to handlers by mask. The
 * constructor's listener claims a touch through hit, and fire runs the matching handlers at its
 * start and again at its end. The content size doubles as the touch area, so the setters for
 * title, background and preferred size each end in relayout, which works it out anew.
 */
#include "engine/control_button.hpp"

#include <algorithm>

#include "runtime/format.hpp"

namespace arpg::engine {

ControlButton::ControlButton() {
  setAnchorPoint({0.5, 0.5});
  auto l = std::make_shared<TouchListener>();
  l->swallow = true;
  // The listener lives on this node, so `this` is valid whenever the dispatcher calls it.
  l->began = [this](const Touch& t) {
    if (!hit(t))
      return false;
    fire(kTouchDown);
    return true;
  };
  l->ended = [this](const Touch& t) {
    // Asked again because a handler may disable the button between press and release.
    if (!enabled_)
      return;
    fire(contentHolds(convertToNodeSpace(t.location)) ? kTouchUpInside : kTouchUpOutside);
  };
  addTouchListener(std::move(l));
}

// fire calls shared_from_this, so a button has to be owned by a shared_ptr, as it is here.
std::shared_ptr<ControlButton> ControlButton::create() {
  return makeNode<ControlButton>();
}

bool ControlButton::hit(const Touch& t) const {
  return enabled_ && isShown() && contentHolds(convertToNodeSpace(t.location));
}

void ControlButton::setEnabled(bool e) {
  enabled_ = e;
}

void ControlButton::setTitle(const MeasuringSurface& surface, std::string text,
                             std::string fontFile, double fontSize) {
  if (!title_) {
    title_ = Label::create(surface, std::move(text), std::move(fontFile), fontSize);
    title_->setHAlign(HAlign::Center);
    addChild(title_, 1);
  } else {
    title_->setFontFile(std::move(fontFile));
    title_->setFontSize(fontSize);
    title_->setText(std::move(text));
  }
  relayout();
}

void ControlButton::setBackground(ControlState s, std::shared_ptr<Scale9Sprite> sprite) {
  auto& slot = backgrounds_[static_cast<std::size_t>(s)];
  // The old sprite leaves the children while the slot still points to it; a null sprite then just
  // clears the slot.
  if (slot)
    removeChild(slot.get());
  slot = std::move(sprite);
  if (slot)
    addChild(slot, 0);
  relayout();
}

Scale9Sprite* ControlButton::background(ControlState s) const {
  return backgrounds_[static_cast<std::size_t>(s)].get();
}

void ControlButton::setPreferredSize(Size s) {
  preferred_ = s;
  relayout();
}

void ControlButton::relayout() {
  Size size = preferred_;
  // Only a size with both sides at 0 or less counts as unset: 100 by 0 is used as it is.
  if (size.width <= 0 && size.height <= 0) {
    if (auto* bg = background(ControlState::Normal)) {
      size = bg->originalSize();
    } else if (title_) {
      size = title_->contentSize();
    }
  }
  setContentSize(size);
  Vec2 centre{size.width / 2, size.height / 2};
  for (auto& bg : backgrounds_) {
    if (!bg)
      continue;
    bg->setPreferredSize(size);
    bg->setPosition(centre);
  }
  if (title_)
    title_->setPosition(centre);
}

int ControlButton::addHandler(unsigned mask, ControlHandler handler) {
  int id = nextId_++;
  handlers_.push_back(Slot{id, mask, std::make_shared<ControlHandler>(std::move(handler))});
  return id;
}

void ControlButton::removeHandler(int id) {
  std::erase_if(handlers_, [id](const Slot& s) { return s.id == id; });
}

void ControlButton::fire(ControlEvent e) {
  // A handler may remove this button or change the handlers: work on a copy and keep the
  // button alive to the end.
  NodePtr keep = shared_from_this();
  std::vector<Slot> slots = handlers_;
  for (const Slot& s : slots) {
    if (!(s.mask & e))
      continue;
    // The live list is asked too: when the first handler removes the second, the second is still
    // in the copy but isn't called. One added meanwhile waits for the next event.
    if (std::none_of(handlers_.begin(), handlers_.end(),
                     [&](const Slot& h) { return h.id == s.id; })) {
      continue;
    }
    (*s.fn)(*this, e);
  }
}

std::string ControlButton::describe() const {
  std::string out;
  if (title_)
    out = "title=" + runtime::quotedText(title_->text());
  if (!enabled_)
    out += std::string(out.empty() ? "" : " ") + "disabled";
  return out;
}

}  // namespace arpg::engine
