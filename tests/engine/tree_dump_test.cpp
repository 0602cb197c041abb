#include "engine/tree_dump.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "support/stand_in_surface.hpp"

namespace arpg::engine {
namespace {

// A dump is read a line a node: a text on screen (a player's name from the server) that holds a
// newline, a double quote or a backslash stays one quoted text on its node's line, escaped as
// the log escapes a text.
TEST(TreeDump, EveryTextStaysOneQuotedTextOnItsNodesLine) {
  auto root = Node::create();
  root->setName("a\"b");
  auto name = Label::create(test::standInMeasures(), "Ann\n  Label text=\"x\"", "f\\g.ttf", 20);
  root->addChild(name);
  root->addChild(Sprite::createWithFile(*test::standInMeasures(), "icon\t\"x\".png"));
  std::string dump = dumpTree(*root);
  EXPECT_EQ(dump.substr(0, dump.find('\n')), "Node name=\"a\\\"b\" pos=(0,0) size=0x0");
  std::string label = dump.substr(dump.find('\n') + 1);
  label = label.substr(0, label.find('\n'));
  EXPECT_NE(label.find(" text=\"Ann\\n  Label text=\\\"x\\\"\" font=\"f\\\\g.ttf\" size=20"),
            std::string::npos)
      << label;
  EXPECT_NE(dump.find(" file=\"icon\\t\\\"x\\\".png\"\n"), std::string::npos) << dump;
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 3);
}

}  // namespace
}  // namespace arpg::engine
