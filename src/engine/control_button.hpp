#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/label.hpp"
#include "engine/node.hpp"
#include "engine/sprite.hpp"

namespace arpg::engine {

enum class ControlState { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 3 };

// Events of a control button, combinable as a mask.
enum ControlEvent : unsigned {
  kTouchDown = 1u << 0,
  kTouchUpInside = 1u << 1,
  kTouchUpOutside = 1u << 2,
};

class ControlButton;
using ControlHandler = std::function<void(ControlButton& sender, ControlEvent event)>;

// A control button: a swallowing touch listener of its own that claims touches inside its
// content rectangle while it is enabled and shown. A touch that ends inside fires
// touch-up-inside, one that ends outside touch-up-outside; a disabled button fires nothing.
class ControlButton : public Node {
 public:
  ControlButton();
  static std::shared_ptr<ControlButton> create();
  std::string_view kind() const override { return "ControlButton"; }

  void setEnabled(bool e);
  bool isEnabled() const { return enabled_; }

  // The title label is made with `surface` the first time and keeps it.
  void setTitle(const MeasuringSurface& surface, std::string text, std::string fontFile,
                double fontSize);
  std::string title() const { return title_ ? title_->text() : std::string(); }

  // The background of a state: a stretched sprite of a frame or file.
  void setBackground(ControlState s, std::shared_ptr<Scale9Sprite> sprite);
  Scale9Sprite* background(ControlState s) const;

  void setPreferredSize(Size s);
  Size preferredSize() const { return preferred_; }

  // Answers an id for removeHandler.
  int addHandler(unsigned eventMask, ControlHandler handler);
  void removeHandler(int id);

  std::string describe() const override;

 private:
  void fire(ControlEvent e);
  void relayout();
  bool hit(const Touch& t) const;

  bool enabled_ = true;
  std::shared_ptr<Label> title_;
  std::array<std::shared_ptr<Scale9Sprite>, 4> backgrounds_{};
  Size preferred_;
  struct Slot {
    int id;
    unsigned mask;
    std::shared_ptr<ControlHandler> fn;
  };
  std::vector<Slot> handlers_;
  int nextId_ = 1;
};

}  // namespace arpg::engine
