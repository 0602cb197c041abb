/*
 * Loads layout texts and files into node trees and checks both the tree and the lines logged on
 * the way. A Director's layout loader needs a reader for the text and, for files, an asset root;
 * names of frames, controllers and callbacks are then looked up in the Director or in the binding
 * passed to the load. A fault in one node is logged and the rest is built, while a text or file
 * that cannot be used gives no tree and one line. The last test writes a tree out as text.
 */
#include "engine/layout_loader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/tree_dump.hpp"
#include "support/stand_in_surface.hpp"

namespace arpg::engine {
namespace {

// Answers to the one name onHelp and gives an empty handler for others. The handler it returns
// captures this object, so the binding has to outlive the buttons that were built with it.
struct Callbacks : LayoutBinding {
  int help = 0;
  ControlHandler callbackNamed(std::string_view name) override {
    if (name != "onHelp")
      return {};
    return [this](ControlButton&, ControlEvent) { ++help; };
  }
};

// SetUp gives the loader all it needs: diagnostics go to log, so a test can compare the lines, and
// the frame is added before any load because sprites look their frames up while the tree is built.
struct LayoutTest : ::testing::Test {
  Director d;
  std::vector<std::string> log;
  void SetUp() override {
    d.setDiagnostics([this](const std::string& l) { log.push_back(l); });
    d.layouts().setAssetRoot(ARPG_TEST_FIXTURES);
    d.layouts().setReader(sharedLayoutReader());
    test::standInOf(d).addFrame("row_bg.png", {400, 100});
  }
};

TEST_F(LayoutTest, BuildsTheTreeWithTheTagsTheWindowsRead) {
  Callbacks owner;
  // Registered before the load, because a controller name without a class would put a line in the
  // log, which this test expects to be empty.
  d.controllers().add("testWindow", std::make_shared<Callbacks>());
  auto r = d.layouts().loadFile("ui_ccbi/window.ccbi", &owner);
  ASSERT_TRUE(r.root);
  EXPECT_EQ(r.controller, "testWindow");
  EXPECT_TRUE(log.empty()) << log.front();
  Node* root = r.root->childByTag(1);
  ASSERT_NE(root, nullptr);
  auto* ok = dynamic_cast<ControlButton*>(root->childByTag(100));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->title(), "OK");
  EXPECT_EQ(ok->contentSize(), (Size{100, 40}));
  auto* title = dynamic_cast<Label*>(root->childByTag(5));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "title");
  EXPECT_EQ(root->childByTag(2)->position(), (Vec2{170, 40}));

  // The callback that the file names is the owner's.
  d.ensureScene().addChild(r.root);
  d.tap({800, 300});
  EXPECT_EQ(owner.help, 1);
}

// Both trees come from the same file and run in the same scene, so a node or an action shared
// between them would show as a movement of the second one.
TEST_F(LayoutTest, TwoLoadsOfOneFileShareNothing) {
  auto a = d.layouts().loadFile("ui_ccbi/row.ccbi", nullptr).root;
  auto b = d.layouts().loadFile("ui_ccbi/row.ccbi", nullptr).root;
  ASSERT_TRUE(a && b);
  d.ensureScene().addChild(a);
  d.scene()->addChild(b);
  Node* sa = a->childByTag(1)->childByTag(3);
  Node* sb = b->childByTag(1)->childByTag(3);
  ASSERT_NE(sa, sb);
  // The move takes 1 second and the other tree is removed halfway through it; the first must still
  // arrive at 10.
  sa->runAction(actions::moveBy(1, {10, 0}));
  d.advance(0.5);
  b->removeFromParent();  // the other instance going ends nothing of the first
  d.advance(0.5);
  EXPECT_DOUBLE_EQ(sa->position().x, 10);
  EXPECT_DOUBLE_EQ(sb->position().x, 0);
  EXPECT_EQ(sa->contentSize(), (Size{400, 100}));
}

// An unknown kind costs the whole node, since there is nothing to build. A bad or unknown key
// costs only that key: the label keeps its default font size of 20 and the sprite stays visible.
// The numbers in the paths are places in the list, so the dropped first child still counts and the
// item 7 is root/5.
TEST_F(LayoutTest, FaultsInsideATreeAreReportedAndTheRestIsBuilt) {
  auto r = d.layouts().loadText(R"({ root = { kind = "Node", children = {
      { kind = "Gadget", tag = 9 },
      { kind = "Label", tag = 4, fontSize = "big", colour = {1, 2, 3} },
      { kind = "Sprite", tag = 5, frame = "nope.png", visible = 2 },
      { kind = "Node", tag = 1.5 },
      7,
  } } })",
                                "inline", nullptr);
  ASSERT_TRUE(r.root);
  EXPECT_EQ(r.root->childByTag(9), nullptr);
  auto* label = dynamic_cast<Label*>(r.root->childByTag(4));
  ASSERT_NE(label, nullptr);
  EXPECT_DOUBLE_EQ(label->fontSize(), 20);
  ASSERT_NE(r.root->childByTag(5), nullptr);
  EXPECT_TRUE(r.root->childByTag(5)->isVisible());
  std::vector<std::string> want{
      "layout inline: node root/1: unknown kind Gadget; left out",
      "layout inline: node root/2: fontSize is not a number",
      "layout inline: node root/2: unknown key colour",
      "layout inline: node root/3: frame nope.png is not in the frame cache",
      "layout inline: node root/3: visible is not 0 or 1",
      "layout inline: node root/4: tag is not a whole number",
      "layout inline: node root/5: is not a record"};
  EXPECT_EQ(log, want);
}

// Leaving the root by ".." and an absolute path are told apart from a file that is merely not
// there, and both get the same line.
TEST_F(LayoutTest, FilesThatCannotBeUsedGiveNoTreeAndOneLine) {
  struct Case {
    const char* path;
    const char* line;
  } cases[] = {
      {"ui_ccbi/none.ccbi", "layout ui_ccbi/none.ccbi: cannot be read"},
      {"../fixtures/ui_ccbi/row.ccbi",
       "layout ../fixtures/ui_ccbi/row.ccbi: not a path inside the assets"},
      {"/etc/passwd", "layout /etc/passwd: not a path inside the assets"},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_FALSE(d.layouts().loadFile(c.path, nullptr).root) << c.path;
    ASSERT_EQ(log.size(), 1u) << c.path;
    EXPECT_EQ(log[0], c.line);
  }
  // The outer brace is not closed, so the text as a whole is unusable and no part of the root is
  // built.
  log.clear();
  EXPECT_FALSE(d.layouts().loadText("{ root = { kind = \"Node\" }", "cut", nullptr).root);
  EXPECT_EQ(log.size(), 1u);
  log.clear();
  auto r =
      d.layouts().loadText("{ controller = \"ghost\", root = { kind = \"Node\" } }", "g", nullptr);
  // A missing controller class is logged, but the tree is still returned.
  EXPECT_TRUE(r.root);
  EXPECT_EQ(log, std::vector<std::string>{"layout g: no controller class named ghost"});
}

// A device never ends its text, a pipe can block the read for ever and a huge file would be held
// whole: only a regular file up to the limit is read, and a refusal is one line.
TEST_F(LayoutTest, OnlyARegularFileOfAtMostTheLimitIsRead) {
  namespace fs = std::filesystem;
  // The process id keeps two runs at the same time apart, and what an earlier run with the same id
  // left is removed first, as mkfifo fails on a name that exists.
  const fs::path root = fs::temp_directory_path() / ("arpg_layouts_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "ui_ccbi" / "folder.ccbi");
  // The one byte written only brings the files into being, since resize_file needs a file that is
  // already there.
  for (const char* name : {"big.ccbi", "limit.ccbi"})
    std::ofstream(root / "ui_ccbi" / name).put('\0');
  // Sparse files: the size is there without the disk blocks.
  fs::resize_file(root / "ui_ccbi" / "big.ccbi", kLayoutMaxBytes + 1);
  // The two sizes lie on either side of the limit: exactly the limit is read, and one byte more is
  // refused.
  fs::resize_file(root / "ui_ccbi" / "limit.ccbi", kLayoutMaxBytes);
  // Opening a pipe that has no writer blocks a plain reader, so the loader must look at the kind
  // of file before it opens it, or this test would hang.
  ASSERT_EQ(::mkfifo((root / "ui_ccbi" / "pipe.ccbi").c_str(), 0600), 0);
  // Replaces the fixture's root for this test only, as each test gets a Director of its own.
  d.layouts().setAssetRoot(root);
  struct Case {
    const char* path;
    const char* line;
  } cases[] = {
      {"ui_ccbi/folder.ccbi", "layout ui_ccbi/folder.ccbi: not a regular file"},
      {"ui_ccbi/pipe.ccbi", "layout ui_ccbi/pipe.ccbi: not a regular file"},
      {"ui_ccbi/big.ccbi", "layout ui_ccbi/big.ccbi: larger than 16777216 bytes"},
      // At the limit the file is read: its text of zero bytes is then no record.
      {"ui_ccbi/limit.ccbi",
       "layout ui_ccbi/limit.ccbi: not a record: expected '{' at line 1, column 1"},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_FALSE(d.layouts().loadFile(c.path, nullptr).root) << c.path;
    ASSERT_EQ(log.size(), 1u) << c.path;
    EXPECT_EQ(log[0], c.line);
  }
  fs::remove_all(root);
}

// First the accepted forms: commas or semicolons between items, either kind of quote, and negative
// numbers. Items without a name are numbered from 1 on their own, so { 2; 3 } is item 1 although
// two named items come before it.
TEST_F(LayoutTest, TheSharedReaderReadsTheLiteralFormAndEachRejectedTextIsOneLine) {
  std::string err;
  auto t =
      sharedLayoutReader()(R"({ a = 1, b = "x\"y", { 2; 3 }, c = { d = -1.5 }, e = 'q' })", err);
  ASSERT_TRUE(t) << err;
  EXPECT_EQ(t->get("a").number(), 1);
  EXPECT_EQ(t->get("b").text(), "x\"y");
  EXPECT_EQ(t->get(1).table()->get(2).number(), 3);
  EXPECT_EQ(t->get("c").table()->get("d").number(), -1.5);
  EXPECT_EQ(t->get("e").text(), "q");

  // Nesting past the cap is refused before it can run deep.
  auto nested = [](std::size_t depth) {
    // The outer record is the first level and the run of braces adds depth - 1 more. For a depth
    // of 3 the text ends in {{}}}, two opened and all three closed.
    return "{ root = { kind = \"Node\" }, x = " + std::string(depth - 1, '{') +
           std::string(depth, '}');
  };
  log.clear();
  // Exactly at the cap the text still loads, and the loop below tries one level more.
  EXPECT_TRUE(d.layouts().loadText(nested(kLayoutMaxDepth), "deep", nullptr).root);
  EXPECT_TRUE(log.empty());
  // Columns count from 1 and point at the first character that does not fit, or just past the end
  // for something left open. In { 1.2.3 } the number 1.2 is read first, so the second dot at
  // column 6 is where a comma was expected. The long id is beyond 2^53, above which a double no
  // longer holds each whole number.
  struct Case {
    std::string text;
    const char* line;
  } cases[] = {
      {"", "layout bad: not a record: the text is empty"},
      {" \n ", "layout bad: not a record: the text is empty"},
      {"{", "layout bad: not a record: unclosed '{' at line 1, column 2"},
      // A file is mended by line and column: the second line's seventh character here.
      {"{\n  a = }",
       "layout bad: not a record: a value must be a number, a quoted text or a braced "
       "record at line 2, column 7"},
      {"{ a = }",
       "layout bad: not a record: a value must be a number, a quoted text or a braced "
       "record at line 1, column 7"},
      {"{ a = 1 b = 2 }",
       "layout bad: not a record: expected ',' or '}' after an item at line 1, column 9"},
      {"{ a = true }",
       "layout bad: not a record: a value must be a number, a quoted text or a "
       "braced record at line 1, column 7"},
      {"{} x", "layout bad: not a record: text after the closing '}' at line 1, column 4"},
      {"{ a = \"open }", "layout bad: not a record: unclosed quote at line 1, column 14"},
      {"{ 1.2.3 }",
       "layout bad: not a record: expected ',' or '}' after an item at line 1, column 6"},
      {"{ id = 99999999999999999 }",
       "layout bad: not a record: whole number too large to hold exactly at line 1, column 8"},
      {nested(kLayoutMaxDepth + 1), nullptr},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_FALSE(d.layouts().loadText(c.text, "bad", nullptr).root) << c.text;
    ASSERT_EQ(log.size(), 1u) << c.text;
    // A null line marks the nesting case, where only the start of the message is compared.
    if (c.line) {
      EXPECT_EQ(log[0], c.line);
    } else {
      EXPECT_EQ(log[0].rfind("layout bad: not a record: records nested too deep", 0), 0u) << log[0];
    }
  }
}

// Uses a bare Director without the fixture, as SetUp would install the reader whose absence is
// tested here.
TEST(LayoutLoaderTest, WithoutAReaderEveryLoadIsOneLine) {
  Director d;
  std::vector<std::string> log;
  d.setDiagnostics([&log](const std::string& l) { log.push_back(l); });
  EXPECT_FALSE(d.layouts().loadText("{ root = { kind = \"Node\" } }", "early", nullptr).root);
  EXPECT_EQ(log, std::vector<std::string>{"layout early: no layout-file reader is loaded"});
}

TEST_F(LayoutTest, WithNoAssetRootAFileLoadIsOneLine) {
  // An empty path takes back the root that SetUp has set.
  d.layouts().setAssetRoot({});
  EXPECT_FALSE(d.layouts().loadFile("ui_ccbi/row.ccbi", nullptr).root);
  EXPECT_EQ(log, std::vector<std::string>{"layout ui_ccbi/row.ccbi: no asset root is set"});
}

// Children are written in drawing order and not in the order they were added: the node at -1 comes
// before the label at 0. The third argument of addChild is a tag when it is a number and a name
// when it is a text.
TEST(TreeDumpTest, WritesKindTagNamePositionSizeVisibilityAndText) {
  auto root = Layer::create();
  auto label = Label::create(test::standInMeasures(), "hi", "f.ttf", 20);
  label->setPosition(10, 20);
  label->setVisible(false);
  root->addChild(label, 0, 7);
  auto named = Node::create();
  root->addChild(named, -1, "back");
  EXPECT_EQ(dumpTree(*root),
            "Layer pos=(0,0) size=1138x640\n"
            "  Node name=\"back\" pos=(0,0) size=0x0\n"
            "  Label tag=7 pos=(10,20) size=20x25 hidden text=\"hi\" font=\"f.ttf\" size=20 "
            "align=left\n");
}

}  // namespace
}  // namespace arpg::engine
