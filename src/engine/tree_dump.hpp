#pragma once

#include <string>

#include "engine/node.hpp"

namespace arpg::engine {

// A text dump of a node tree, one node a line, children indented by two blanks under their
// parent in draw order: kind, tag, name, position, size, "hidden" when not visible, then what
// the kind adds (text, picture, state).
std::string dumpTree(const Node& root);

}  // namespace arpg::engine
