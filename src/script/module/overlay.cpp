/*
 * Routes an overlay's button through the window's own registerControlEvent method, and closes an
 * overlay by detaching its node. Neither function keeps state; a missing button is not registered,
 * and a value that is no node is left alone.
 */
#include "script/module/overlay.hpp"

#include "script/module/page_widgets.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::module {

engine::ControlButton* bindOverlayButton(runtime::State& state, const runtime::Value& self,
                                         engine::Node* parent, int tag, std::string_view cls) {
  auto* button = widget<engine::ControlButton>(state, parent, tag, cls);
  if (button)
    platform::callMethod(state, self, "registerControlEvent",
                         {platform::nodeValue(state, button->shared_from_this())});
  return button;
}

void closeOverlay(const runtime::Value& self) {
  if (engine::Node* node = platform::nodeOf(self))
    node->removeFromParent();
}

}  // namespace arpg::script::module
