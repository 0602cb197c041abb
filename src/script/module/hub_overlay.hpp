#pragma once

#include <string_view>

#include "engine/control_button.hpp"
#include "engine/node.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"

namespace arpg::script::module {

// What the windows laid over the hub share: they swallow every touch while they are open, route
// their buttons to their own OnButton and close themselves.

// The button tagged `tag` under `parent`, routed to the OnButton of `self`; none, with one line
// naming `cls`, when the layout lacks it. The caller keeps what it gets to tell its buttons apart.
engine::ControlButton* bindOverlayButton(runtime::State& state, const runtime::Value& self,
                                         engine::Node* parent, int tag, std::string_view cls);

// Takes the window `self` off the node that holds it. The page put it on the hub under a fixed
// name, but the window leaves its own parent rather than looking for that name on the model's
// hub: once the model has been emptied (a stand-alone window closed, a dungeon entered) the hub
// it stands on is no longer the model's, and it must still close.
void closeOverlay(const runtime::Value& self);

}  // namespace arpg::script::module
