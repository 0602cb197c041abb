// No load path of its own: the window framework shared by the hub, its pages and the windows.
#include "script/module/framework/overlay.hpp"

#include "script/platform/engine_access.hpp"

namespace arpg::script::module {

void closeOverlay(const runtime::Value& self) {
  if (engine::Node* node = platform::nodeOf(self))
    node->removeFromParent();
}

engine::NodePtr Overlay::loadLayout(runtime::State& state, std::string_view file) const {
  return loadPageLayout(state, self(), cls(), file, true);
}

engine::NodePtr Overlay::loadWholeLayout(runtime::State& state, std::string_view file) const {
  return loadWindowLayout(state, self(), cls(), file, true);
}

}  // namespace arpg::script::module
