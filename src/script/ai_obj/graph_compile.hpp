#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "script/ai_obj/graph.hpp"
#include "script/ai_obj/graph_form.hpp"

namespace arpg::script::ai_obj {

struct CompileResult {
  std::shared_ptr<CompiledGraph> graph;
  // Why the graph is refused: "node <id>: <reason>" or "graph: <reason>".
  std::string fault;
};

// Checks a graph as read from `file` and compiles it: every link names a node or is -1 (a
// condition's else-link aside, roots and actions have none), no chain comes back to a node it
// has passed, exactly one toThink, every command known with the parameters of its kind, every
// property named is the record's or one of the graph's rows, every operator known, and nothing
// but actions after a move-starting action on a chain. The first fault found refuses the graph.
CompileResult compileGraph(const GraphFile& file, std::string_view fileName);

}  // namespace arpg::script::ai_obj
