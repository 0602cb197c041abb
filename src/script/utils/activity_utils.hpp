#pragma once

#include <string_view>

#include "engine/node.hpp"
#include "runtime/state.hpp"

namespace arpg::script::utils {

// The module script/utils/activityUtils: the thirteen global functions through which the host
// opens the activity windows and hands them the server's texts. Each is a thin step over the
// activity model (which it loads) and keeps no state of its own; the opening ones and getNotice
// answer a node for the host to place, the others nothing.
void activityUtilsModule(runtime::State& state);

// The notice layer of a notice text: one rich-text label a piece of the text split at "&"
// (empty pieces kept), in a layer 650 wide and 25 high a piece, each line 25 px below the one
// before whatever height it renders, the first at the top.
engine::NodePtr makeNoticeLayer(runtime::State& state, std::string_view text);

}  // namespace arpg::script::utils
