// No load path of its own: the window framework shared by the hub, its pages and the windows.
#include "script/module/framework/window_controller.hpp"

namespace arpg::script::module {

engine::ControlButton* WindowController::bindButton(runtime::State& state, engine::Node* parent,
                                                    int tag) const {
  auto* button = widget<engine::ControlButton>(state, parent, tag, cls_);
  if (button)
    routeButton(state, *button);
  return button;
}

void WindowController::routeButton(runtime::State& state, engine::ControlButton& button) const {
  platform::callMethod(state, self_, "registerControlEvent",
                       {platform::nodeValue(state, button.shared_from_this())});
}

}  // namespace arpg::script::module
