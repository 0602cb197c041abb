#pragma once

#include <string_view>

#include "engine/control_button.hpp"
#include "engine/node.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"

namespace arpg::script::module {

// What the overlays share, the windows laid over the hub (the dungeon overlays, the dialog, the
// exchange and week-card overlays) or over a stand-alone window (the seven-day discount popup):
// they swallow every touch while they are open, route their buttons to their own OnButton and
// close themselves.

// The button tagged `tag` under `parent`, routed to the OnButton of `self`; none, with one line
// naming `cls`, when the layout lacks it. The caller keeps what it gets to tell its buttons apart.
engine::ControlButton* bindOverlayButton(runtime::State& state, const runtime::Value& self,
                                         engine::Node* parent, int tag, std::string_view cls);

// Takes the overlay `self` off the node that holds it. Every overlay closes through here. It
// leaves its own parent rather than looking for its name on the window the model holds: once the
// model has been emptied (a stand-alone window closed, a dungeon entered) the window it stands on
// is no longer the model's, and an overlay that could not close would swallow every touch for
// good.
void closeOverlay(const runtime::Value& self);

}  // namespace arpg::script::module
