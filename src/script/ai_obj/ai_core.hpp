#pragma once

#include "runtime/state.hpp"

namespace arpg::script::ai_obj {

// The body of `ai_obj/ai_00`: loads the AI host API and the skill tables, then defines the AI
// record, queue, path and logging functions and the behaviour library.
void aiCoreModule(runtime::State& state);

}  // namespace arpg::script::ai_obj
