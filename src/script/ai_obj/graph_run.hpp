#pragma once

#include <cstdint>

#include "runtime/function.hpp"
#include "runtime/state.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/ai_obj/ai_self.hpp"
#include "script/ai_obj/graph.hpp"

namespace arpg::script::ai_obj {

// Runs the chain that starts at node position `at` on the bound object, whose record is `rec`.
// Once a move-starting action has been performed, every later node is queued instead, one group
// each, its parameters worked out now.
// The whole chain acts on one object, which is found once for all its nodes: a callback that has
// found the bound object already hands it in (`me` holds its record).
void runChain(const Self& me, const CompiledGraph& graph, std::int32_t at);
inline void runChain(runtime::State& state, AiRecord& rec, const CompiledGraph& graph,
                     std::int32_t at) {
  runChain(Self(state, rec), graph, at);
}

// Performs one action node with its worked-out parameters (in the node's order).
void performAction(const Self& me, const CompiledGraph& graph, const Node& node,
                   runtime::Args params);

// Gives every action node of `graph` its queued form; the graph must stay where it is for as
// long as those functions may be called.
void makeQueuedForms(CompiledGraph& graph);

}  // namespace arpg::script::ai_obj
