#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/ai_obj/graph_form.hpp"
#include "script/ai_obj/graph_variant.hpp"

namespace arpg::script::ai_obj {

// What the text of one graph file holds: a full graph, or a variant of one, or neither and the
// one line that says why.
struct GraphSource {
  std::optional<GraphFile> graph;
  std::optional<GraphVariantFile> variant;
  std::string fault;
};

// Reads the text of the graph file `file`. A variant is told by the name of its base
// (`variantOf`); any other text is read as a full graph, so that one that is neither gets a full
// graph's reasons.
GraphSource readGraphSource(std::string_view text, std::string_view file);

}  // namespace arpg::script::ai_obj
