// The backgrounds' file: one row a background, the elements the host sets up and the hooks the
// layer's module defines, read by both from the one row.
#include "content/background_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/modules.hpp"
#include "sim/session.hpp"
#include "support/linked_asset_root.hpp"

namespace arpg::test {
namespace {

TEST(BackgroundRows, EachFaultRefusesItsRowWithOneLine) {
  struct Case {
    const char* what;
    std::string row;
    std::string line;
  };
  const std::string f = "background/backgrounds.records: background[1]";
  const Case cases[] = {
      {"a hook of no element", "{ background = \"B\", elements = { \"a\" }, hooks = { \"b\" } }",
       f + ".hooks[1]: \"b\" is no element of the background"},
      {"an element twice", "{ background = \"B\", elements = { \"a\", \"a\" } }",
       f + ".elements[2]: \"a\" is named twice"},
      {"a hook twice", "{ background = \"B\", elements = { \"a\" }, hooks = { \"a\", \"a\" } }",
       f + ".hooks[2]: \"a\" is named twice"},
      {"an element that is no text", "{ background = \"B\", elements = { 3 } }",
       f + ".elements[1]: is not a text"},
      {"no elements", "{ background = \"B\", hooks = {} }", f + ".elements: is missing"},
  };
  for (const Case& c : cases) {
    // The sound row after the bad one loads all the same.
    content::LoadedList<content::BackgroundRow> read = content::readBackgroundRows(
        "{ " + c.row + ", { background = \"C\", elements = { \"x\" } } }",
        content::kBackgroundFile);
    EXPECT_EQ(read.lines, std::vector<std::string>{c.line}) << c.what;
    ASSERT_TRUE(read.ok()) << c.what;
    ASSERT_EQ(read.rows->size(), 1u) << c.what;
    EXPECT_EQ(read.rows->front().background, "C") << c.what;
  }
}

// What the file says is what both sides do: the module of a background defines the hooks of its
// row, and the stand-in sets up the row's elements in their order, calling each hook that is
// defined. A refused row takes its background's module away, with the row's one line.
TEST(BackgroundRows, TheModuleAndTheStandInReadTheOneRow) {
  LinkedAssetRoot assets;
  assets.write(std::string(content::kBackgroundFile),
               "{ { background = \"BG_zhucheng01\", elements = { \"ground_4\", \"far1_shan\", "
               "\"far0_gezi\" }, hooks = { \"far0_gezi\", \"ground_4\" } }, "
               "{ background = \"BG_caoyuan02\", elements = { \"a\" }, hooks = { \"b\" } } }");
  sim::Session session(script::allModules(), sim::SessionOptions{1, true, assets.root()});
  session.state().log().clear();
  ASSERT_TRUE(session.battle().startScene("copy/city_1"));
  std::vector<std::string> hooks;
  for (const std::string& line : session.trace().lines()) {
    if (line.ends_with("_Setup()"))
      hooks.push_back(line);
  }
  EXPECT_EQ(hooks, (std::vector<std::string>{"> ground_4_Setup()", "> far0_gezi_Setup()"}));
  EXPECT_FALSE(session.state().hasFunction("nearground_1_Setup"));
  EXPECT_FALSE(session.state().hasModule("background/background/BG_caoyuan02"));
  EXPECT_FALSE(session.state().hasModule("background/background/BG_senlin01"));
  EXPECT_EQ(session.state().log().lines(),
            std::vector<std::string>{std::string(content::kBackgroundFile) +
                                     ": background[2].hooks[1]: \"b\" is no element of the "
                                     "background"});
}

}  // namespace
}  // namespace arpg::test
