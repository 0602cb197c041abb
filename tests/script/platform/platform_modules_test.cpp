#include "script/platform/platform_modules.hpp"

#include <gtest/gtest.h>

#include "engine/rich_text.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"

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
  auto* rich = dynamic_cast<engine::RichLabel*>(nodeOf(label));
  ASSERT_NE(rich, nullptr);
  EXPECT_TRUE(rich->malformed());
  EXPECT_DOUBLE_EQ(rich->maxWidth(), 400);
  ASSERT_EQ(state.log().lines().size(), 1u);
  EXPECT_EQ(state.log().lines()[0].rfind("rich text: ", 0), 0u);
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
  engineOf(state).advance(0);
  EXPECT_EQ(nodeOf(rec), nullptr);
  EXPECT_EQ(nodeOf(Value(3)), nullptr);
  EXPECT_EQ(nodeOf(Value(runtime::Table::make())), nullptr);
}

TEST(PlatformModulesTest, TheWindowBaseClassLoadsTheStartUpListUnderItsSecondName) {
  runtime::ModuleRegistry registry;
  registerAllModules(registry);
  int runs = 0;
  registry.add("global", [&](State& s) {
    ++runs;
    s.require("engine/glue");
  });
  State state(registry);
  ASSERT_TRUE(state.load("global"));
  ASSERT_TRUE(state.load("script/module/ccbNode"));
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(state.isLoaded("script/global"));
  EXPECT_TRUE(state.global("ccbNode").isTable());
  EXPECT_TRUE(state.log().lines().empty());
}

}  // namespace
}  // namespace arpg::script::platform
