/*
 * Checks the modules that join scripts to the engine: scene and rich-text set-up, layout loading,
 * the screen rectangle, and the records that stand for nodes in script values. Each test makes its
 * own State, loads just the modules it needs and looks at the director, the globals or the log.
 * The node tests share a pattern: make a node in an inner scope, keep only its record or a copy,
 * let the node die, advance the director, then ask what the kept value still reaches. Handle slots
 * are counted in one table reached without a state, so those counts are compared with a baseline.
 */
#include "script/platform/platform_modules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rich_text.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/handle_table.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "support/stand_in_surface.hpp"

namespace arpg::script::platform {
namespace {

using runtime::State;
using runtime::Value;

TEST(PlatformModulesTest, TheGlueRunsASceneAndSendsEngineDiagnosticsToTheHostLog) {
  State state(allModules());
  ASSERT_TRUE(state.load("engine/glue"));
  ASSERT_TRUE(state.load("engine/layoutReader"));
  ASSERT_TRUE(state.load("engine/richLabel"));
  EXPECT_NE(engineOf(state).scene(), nullptr);
  Value label = state
                    .call("createRichLabel", {Value("fonts/FZZhengHei-DB-GBK.ttf"), Value(20),
                                              Value(400), Value("<div fontcolor=#00ff00>x")})
                    .first();
  // The div is never closed, so the label is still built but marked malformed, and its complaint
  // must reach the state's log as a single line.
  auto* rich = dynamic_cast<engine::RichLabel*>(nodeOf(label));
  ASSERT_NE(rich, nullptr);
  EXPECT_TRUE(rich->malformed());
  EXPECT_DOUBLE_EQ(rich->maxWidth(), 400);
  ASSERT_EQ(state.log().lines().size(), 1u);
  EXPECT_EQ(state.log().lines()[0].rfind("rich text: ", 0), 0u);
}

TEST(PlatformModulesTest, TheLayoutReaderModuleReadsLayoutFilesWithTheSharedReader) {
  State state(allModules());
  engine::LayoutLoader& layouts = engineOf(state).layouts();
  layouts.setAssetRoot(ARPG_TEST_FIXTURES);
  // The row's background takes its size from this frame, which is where the 400 by 100 checked
  // below comes from.
  test::standInOf(engineOf(state)).addFrame("row_bg.png", {400, 100});
  // Before the module loads the loader has no reader and builds nothing.
  EXPECT_FALSE(layouts.loadFile("ui_ccbi/row.ccbi", nullptr).root);
  EXPECT_EQ(state.log().lines(),
            std::vector<std::string>{"layout ui_ccbi/row.ccbi: no layout-file reader is loaded"});
  // Emptied so that the later check for no lines speaks only of the load that has a reader.
  state.log().clear();

  ASSERT_TRUE(state.load("engine/layoutReader"));
  engine::NodePtr row = layouts.loadFile("ui_ccbi/row.ccbi", nullptr).root;
  ASSERT_TRUE(row);
  ASSERT_NE(row->childByTag(1), nullptr);
  EXPECT_EQ(row->childByTag(1)->childByTag(3)->contentSize(), (engine::Size{400, 100}));
  EXPECT_TRUE(state.log().lines().empty());

  // A file cut short gives no tree and one line that says where it stops.
  EXPECT_FALSE(layouts.loadFile("ui_ccbi/broken.ccbi", nullptr).root);
  EXPECT_EQ(state.log().lines(),
            std::vector<std::string>{
                "layout ui_ccbi/broken.ccbi: not a record: unclosed '{' at line 9, column 1"});
  // The paths stay inside the assets whichever reader reads the files.
  state.log().clear();
  // The path climbs out of the root before coming back down, so it is refused with one line, even
  // though the plain path to the row loaded above.
  EXPECT_FALSE(layouts.loadFile("../fixtures/ui_ccbi/row.ccbi", nullptr).root);
  EXPECT_EQ(state.log().lines().size(), 1u);
}

TEST(PlatformModulesTest, TheDirectorOfAStateReadsLayoutsUnderTheStatesAssetRoot) {
  State state(allModules());
  ASSERT_TRUE(state.load("engine/layoutReader"));
  engine::LayoutLoader& layouts = engineOf(state).layouts();
  test::standInOf(engineOf(state)).addFrame("row_bg.png", {400, 100});
  // The root is set after the director exists, as an embedding that sets it late does.
  state.service<runtime::AssetRoot>().set(ARPG_TEST_FIXTURES);
  EXPECT_TRUE(layouts.loadFile("ui_ccbi/row.ccbi", nullptr).root);
  EXPECT_TRUE(state.log().lines().empty());

  // Clearing the root takes effect on a loader that has already read a file, so the root is looked
  // up at each load and not remembered from the first.
  state.service<runtime::AssetRoot>().set({});
  EXPECT_FALSE(layouts.loadFile("ui_ccbi/row.ccbi", nullptr).root);
  EXPECT_EQ(state.log().lines(),
            std::vector<std::string>{"layout ui_ccbi/row.ccbi: no asset root is set"});
}

TEST(PlatformModulesTest, TheScreenRectangleIsTheDesignArea) {
  State state(allModules());
  ASSERT_TRUE(state.load("engine/visibleRect"));
  runtime::TablePtr rect = state.global("visibleRect").table();
  ASSERT_TRUE(rect);
  // The fallback of -1 keeps a missing field from passing as the expected 0.
  EXPECT_EQ(rect->get("x").number(-1), 0);
  EXPECT_EQ(rect->get("y").number(-1), 0);
  EXPECT_EQ(rect->get("width").number(), 1138);
  EXPECT_EQ(rect->get("height").number(), 640);
}

TEST(PlatformModulesTest, ANodeRecordLetsGoOfItsNodeWhenTheNodeGoes) {
  State state(allModules());
  Value rec;
  {
    auto n = engine::Node::create();
    rec = nodeValue(state, n);
    EXPECT_EQ(nodeValue(state, n), rec);  // one record per node
    EXPECT_EQ(nodeOf(rec), n.get());
  }
  // The node died with the block above; an advance of no time gives the director its turn before
  // the record is asked again.
  engineOf(state).advance(0);
  EXPECT_EQ(nodeOf(rec), nullptr);
  EXPECT_EQ(nodeOf(Value(3)), nullptr);
  EXPECT_EQ(nodeOf(Value(runtime::Table::make())), nullptr);
}

// Every node handed to the scripts takes a handle slot; a node that goes gives its slot back, so
// making and dropping nodes for as long as a game runs holds no more slots than were alive at
// one time.
TEST(PlatformModulesTest, NodesMadeAndDroppedGiveTheirHandleSlotsBack) {
  State state(allModules());
  engine::Director& director = engineOf(state);
  // One frame makes 500 nodes, each dropped at the end of its own pass, so no two of them are
  // alive together.
  auto frame = [&] {
    for (int i = 0; i < 500; ++i) {
      auto n = engine::Node::create();
      Value rec = nodeValue(state, n);
      ASSERT_EQ(nodeOf(rec), n.get());
    }
    director.advance(0);
  };
  // The first frame lets the table grow to its working size, and the counts after it are the
  // baseline. The 40 frames that follow make 20000 more nodes, so even one slot lost per frame
  // would show.
  frame();
  const std::size_t slots = runtime::hostHandles().slotCount();
  const std::size_t live = runtime::hostHandles().liveCount();
  for (int f = 0; f < 40; ++f)
    frame();
  EXPECT_EQ(runtime::hostHandles().slotCount(), slots);
  EXPECT_EQ(runtime::hostHandles().liveCount(), live);
}

TEST(PlatformModulesTest, ACopyKeptPastItsNodeNeverReachesTheNodeThatTakesItsSlot) {
  State state(allModules());
  ASSERT_TRUE(state.load("utils/extern"));
  Value copy;
  {
    auto gone = engine::Node::create();
    // The clone is a table of its own holding the same handle, so clearing the original record
    // cannot reach it; the handle itself has to go stale.
    copy = state.call("clone", {nodeValue(state, gone)}).first();
    ASSERT_NE(nodeOf(copy), nullptr);
  }
  engineOf(state).advance(0);
  // The freed slot is the first one taken again, by a node at any address.
  auto next = engine::Node::create();
  Value rec = nodeValue(state, next);
  // Confirms that the new node really took the old slot. With different indices the last check
  // would pass without testing reuse; with equal ones, something besides the index must tell the
  // two handles apart.
  EXPECT_EQ(rec.table()->get("__node").handle().index, copy.table()->get("__node").handle().index);
  EXPECT_EQ(nodeOf(rec), next.get());
  EXPECT_EQ(nodeOf(copy), nullptr);
}

TEST(PlatformModulesTest, ACopyOfANodeRecordAnswersNoNodeOnceTheNodeIsGone) {
  State state(allModules());
  ASSERT_TRUE(state.load("utils/extern"));
  Value copy;
  {
    auto n = engine::Node::create();
    Value rec = nodeValue(state, n);
    copy = state.call("clone", {rec}).first();
    ASSERT_TRUE(copy.isTable());
    // Tables compare by identity, so this shows the clone is a separate table and not the node's
    // one record.
    EXPECT_FALSE(copy == rec);
    EXPECT_EQ(nodeOf(copy), n.get());  // the copy reaches the node while it lives
  }
  engineOf(state).advance(0);
  EXPECT_EQ(nodeOf(copy), nullptr);
  EXPECT_EQ(nodePtrOf(copy), nullptr);
}

TEST(PlatformModulesTest, TheWindowBaseClassLoadsTheStartUpListUnderItsSecondName) {
  runtime::ModuleRegistry registry;
  registerAllModules(registry);
  int runs = 0;
  // Added after the full list so that this counting body takes the place of the registered one.
  registry.add("global", [&](State& s) {
    ++runs;
    s.require("engine/glue");
  });
  State state(registry);
  ASSERT_TRUE(state.load("global"));
  ASSERT_TRUE(state.load("script/module/ccbNode"));
  // One run for each name: "global" directly, then "script/global" when the window base class asks
  // for it. A module counts as loaded per name, so the first load does not satisfy the second.
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(state.isLoaded("script/global"));
  EXPECT_TRUE(state.global("ccbNode").isTable());
  EXPECT_TRUE(state.log().lines().empty());
}

}  // namespace
}  // namespace arpg::script::platform
