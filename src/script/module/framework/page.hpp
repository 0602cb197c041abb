// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <string_view>

#include "engine/node.hpp"
#include "runtime/state.hpp"
#include "script/module/framework/window_controller.hpp"

namespace arpg::script::module {

// The kind of the hub's pages, and of the windows a page lays into its own list (its rows): a
// layout whose working root is its child 1, which lets touches through, so that what lies
// beneath (the hub's list of pages, the table a row stands in) still scrolls.
class Page : public WindowController {
 public:
  using WindowController::WindowController;

 protected:
  // The layout `file`: its working root, child 1, or none with one line.
  engine::NodePtr loadLayout(runtime::State& state, std::string_view file) const {
    return loadPageLayout(state, self(), cls(), file, false);
  }
};

}  // namespace arpg::script::module
