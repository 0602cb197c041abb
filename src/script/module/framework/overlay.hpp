// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <string_view>

#include "engine/control_button.hpp"
#include "engine/node.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/window_controller.hpp"

namespace arpg::script::module {

// Takes the overlay `self` off the node that holds it. Every overlay closes through here. It
// leaves its own parent rather than looking for its name on the window the model holds: once the
// model has been emptied (a stand-alone window closed, a dungeon entered) the window it stands on
// is no longer the model's, and an overlay that could not close would swallow every touch for
// good.
void closeOverlay(const runtime::Value& self);

// The kind of the windows laid over the hub (the dungeon overlays, the dialog, the exchange and
// week-card overlays) or over a stand-alone window (the seven-day discount popup): they swallow
// every touch while they are open, route their buttons to their own OnButton and close
// themselves, the close button (when they bind one) closing them before any rule of theirs.
class Overlay : public WindowController {
 public:
  using WindowController::WindowController;

  runtime::ValueList OnButton(runtime::State& state, runtime::Args a) {
    engine::Node* sender = senderOf(a);
    if (!sender)
      return {};
    if (sender == close_.get())
      close();
    else
      onButton(state, *sender);
    return {};
  }

 protected:
  // The layout `file`, swallowing every touch: its working root, child 1, or none with one line.
  engine::NodePtr loadLayout(runtime::State& state, std::string_view file) const;
  // The same for a layout whose working root lies deeper: the loaded layout itself.
  engine::NodePtr loadWholeLayout(runtime::State& state, std::string_view file) const;

  // The button tagged `tag` under `parent` closes the overlay.
  void bindClose(runtime::State& state, engine::Node* parent, int tag) {
    close_ = bindButton(state, parent, tag);
  }
  void close() const { closeOverlay(self()); }

 private:
  HeldWidget<engine::ControlButton> close_;
};

}  // namespace arpg::script::module
