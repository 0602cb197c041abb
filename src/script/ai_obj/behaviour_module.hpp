#pragma once

#include <string_view>

#include "runtime/state.hpp"

namespace arpg::script::ai_obj {

// The body of every module `ai_obj/ai_<id>`: the graph of AI id <id> under the skeleton's
// callbacks `doInit_<id>`, `doThink_<id>`, `onWander_<id>`, `onEvent_<id>`, `doClear_<id>`, one
// `_cEvent_<id>_<node>` per timer root and one `_busEvent_<id>_<node>` per bus root. A graph
// that is missing or refused defines nothing (its one line is in the host log).
void behaviourModule(runtime::State& state, std::string_view aiId);

}  // namespace arpg::script::ai_obj
