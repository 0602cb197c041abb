#pragma once

#include <string>

#include "engine/node.hpp"

namespace arpg::engine {

// A text dump of a node tree, one node a line, children indented by two blanks under their
// parent in draw order: kind, tag, name, position, size, "hidden" when not visible, then what
// the kind adds (text, picture, state). Names and texts are written as runtime::quotedText writes
// them, so that a text on screen cannot end its quotes early or start a line of its own.
std::string dumpTree(const Node& root);

}  // namespace arpg::engine
