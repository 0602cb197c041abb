/*
 * Writes a node tree as text, depth first, with every call appending to one shared string. A
 * node's line is finished before its children are visited, so parents come above their children.
 */
#include "engine/tree_dump.hpp"

#include "runtime/format.hpp"

namespace arpg::engine {

namespace {

void dumpInto(const Node& n, int depth, std::string& out) {
  using runtime::formatNumber;
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += n.kind();
  if (n.tag() != Node::kNoTag)
    out += " tag=" + std::to_string(n.tag());
  if (!n.name().empty())
    out += " name=" + runtime::quotedText(n.name());
  out += " pos=(" + formatNumber(n.position().x) + "," + formatNumber(n.position().y) + ")";
  out +=
      " size=" + formatNumber(n.contentSize().width) + "x" + formatNumber(n.contentSize().height);
  if (!n.isVisible())
    out += " hidden";
  // A kind with nothing to add, such as a sprite without a picture, leaves no trailing blank.
  if (std::string extra = n.describe(); !extra.empty())
    out += " " + extra;
  out += "\n";
  for (const NodePtr& c : n.children())
    dumpInto(*c, depth + 1, out);
}

}  // namespace

// The given root starts at depth 0, so a subtree is dumped without its outer indentation.
std::string dumpTree(const Node& root) {
  std::string out;
  dumpInto(root, 0, out);
  return out;
}

}  // namespace arpg::engine
