/*
 * Starts the city scene on a simulated battle host and compares the trace of host calls, the
 * placed objects and the script log with fixed expectations. The first tests use the city as it is
 * delivered and look at its NPCs, its transit and its background hooks. The later ones write a
 * city file of their own under a separate asset root, so that the calls or the refusal follow from
 * text visible in the test. Sessions are built fresh in each test, so no trace or log carries
 * over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "script/copy/scene_file.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"
#include "support/linked_asset_root.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

TEST(MainCity, PlacesNineNpcsAndOneTransitAndNothingElse) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startScene("copy/city_1"));
  EXPECT_EQ(t.state().global("map_res_1").text(), "BG_zhucheng01");
  // Type and index differ for four of the nine, such as type 10004 with index 10009, so swapping
  // the two fields would fail here. The x values step by 310, from 400 to 2880.
  struct Npc {
    int type, index;
    double x;
  } expected[] = {{10001, 10001, 400},  {10002, 10002, 710},  {10003, 10003, 1020},
                  {10004, 10009, 1330}, {10005, 10004, 1640}, {10006, 10006, 1950},
                  {10007, 10007, 2260}, {10008, 10005, 2570}, {10009, 10010, 2880}};
  // An assertion that stops the test, because the loop below indexes nine objects.
  ASSERT_EQ(b.objects().size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    const sim::BattleObject& o = b.objects()[i];
    EXPECT_EQ(o.type, expected[i].type);
    EXPECT_EQ(o.index, expected[i].index);
    EXPECT_EQ(o.x, expected[i].x);
    EXPECT_EQ(o.y, 245);
    EXPECT_TRUE(o.npc);
  }
  ASSERT_EQ(b.transits().size(), 1u);
  EXPECT_EQ(b.transits()[0].idx, 1);
  EXPECT_EQ(b.transits()[0].mapRes, "");
  EXPECT_EQ(b.transits()[0].x, 3100);
  EXPECT_EQ(b.transits()[0].y, 180);

  // Lets simulated time pass first, so that a wave or a timed check started late would also show
  // in the trace.
  b.advance(5000);
  EXPECT_EQ(b.wave(), 0);  // no wave starts
  EXPECT_FALSE(t.trace().has("setPlayerPos"));
  // `rfind(prefix, 0)` can match only at position 0, so this reads as "does not start with".
  // Callback lines in the trace begin with "> ".
  for (const std::string& l : t.lines()) {
    EXPECT_TRUE(l.rfind("> newWaveEnemy", 0) != 0 && l.rfind("> check", 0) != 0) << l;
  }
  EXPECT_EQ(t.starting("> loadConfig").size(), 1u);
  EXPECT_TRUE(t.trace().has("setMapRange(1, 3200, 1, 250)"));
  EXPECT_TRUE(t.trace().has("setWaveRange(1, 1, 1, 3200)"));
}

TEST(MainCity, BackgroundHooksRunForTheElementsItSetsUp) {
  TestSession t;
  ASSERT_TRUE(t.battle().startScene("copy/city_1"));
  EXPECT_EQ(t.count("> load(\"background/background/BG_zhucheng01\") = true"), 1u);
  auto hooks = t.starting("> ");
  for (const char* hook : {"nearground_1_Setup", "nearground_6_Setup", "ground_4_Setup",
                           "far0_gezi_Setup", "guangyun_yun_Setup"}) {
    EXPECT_EQ(t.count(std::string("> ") + hook + "()"), 1u) << hook;
  }
  // An element without a hook is set up without a call.
  EXPECT_FALSE(t.trace().has("> far1_shan_Setup()"));
  EXPECT_TRUE(t.state().log().lines().empty());
}

TEST(MainCity, GrasslandModuleDefinesItsHook) {
  TestSession t;
  ASSERT_TRUE(t.state().load("background/background/BG_caoyuan02"));
  EXPECT_TRUE(t.state().hasFunction("ground_qingting_Setup"));
  EXPECT_TRUE(t.state().call("ground_qingting_Setup", {}).empty());
}

// The city's file is read by the loader of the level files and checked whole: what it says is
// what `loadConfig` does, in its order.
TEST(MainCity, TheFileSaysWhatItsLoadConfigPlaces) {
  LinkedAssetRoot assets;
  // The first spawn names its NPC by slot: slot 2 is the second entry of `npcs`, so it becomes
  // `addNpc(8, 3, 10, 20, 50)`. The second names type 7 directly and leaves out `show`, which
  // arrives as 0. The two bands give `setTotalWave(2)` and one `setWaveRange` each. Transit 2
  // stands before transit 1 to show that file order is kept, not sorted.
  assets.write("levels/city_1.txt",
               "{ form = \"city\", background = \"BG_x\", npcs = { 7, 8 }, mapRight = 900, "
               "mapTop = 100, bands = { { start = 5, left = 1, right = 400 }, "
               "{ start = 400, left = 400, right = 900 } }, spawns = { "
               "{ slot = 2, index = 3, x = 10, y = 20, show = 50 }, "
               "{ type = 7, index = 1, x = 30, y = 40 } }, transits = { "
               "{ idx = 2, mapRes = \"BG_y\", x = 800, y = 60 }, "
               "{ idx = 1, mapRes = \"\", x = 850, y = 70 } } }");
  sim::Session session(script::allModules(), sim::SessionOptions{1, true, assets.root()});
  // Cleared so that the last check sees only what starting the scene logs.
  session.state().log().clear();
  ASSERT_TRUE(session.battle().startScene("copy/city_1"));
  EXPECT_EQ(session.state().global("map_res_1").text(), "BG_x");
  const std::vector<std::string>& lines = session.trace().lines();
  auto from = std::find(lines.begin(), lines.end(), "> loadConfig()");
  // Must stop the test when the line is absent, since `from + 1` past the end would be undefined.
  ASSERT_NE(from, lines.end());
  EXPECT_EQ(
      std::vector<std::string>(from + 1, lines.end()),
      (std::vector<std::string>{
          "setTotalWave(2)", "setMapRange(1, 900, 1, 100)", "setWaveRange(1, 5, 1, 400)",
          "setWaveRange(2, 400, 400, 900)", "addNpc(8, 3, 10, 20, 50)", "addNpc(7, 1, 30, 40, 0)",
          "addTransit(2, \"BG_y\", 800, 60)", "addTransit(1, \"\", 850, 70)"}));
  EXPECT_EQ(session.state().log().lines(), std::vector<std::string>{});
}

TEST(MainCity, AFaultRefusesTheWholeCityWithOneLine) {
  // Builds a city that is valid apart from its arguments. `spawns` lands inside the spawn list,
  // while `extra` follows it as further fields and so has to begin with a comma.
  auto city = [](const std::string& spawns, const std::string& extra = "") {
    return "{ form = \"city\", background = \"BG_x\", npcs = { 7, 8 }, mapRight = 900, "
           "mapTop = 100, bands = { { start = 1, left = 1, right = 900 } }, spawns = { " +
           spawns + " }" + extra + " }";
  };
  struct Case {
    const char* what;
    std::string text;
    std::string line;
  };
  const std::string f = "levels/city_1.txt: ";
  // Each case carries a single fault, which fixes the one line expected. The form and band cases
  // spell out the whole text because the builder above fixes those fields. Positions in the
  // messages count from 1: the repeated index 4 is reported at `spawns[2]`, the later of the two.
  const Case cases[] = {
      {"a level's form",
       "{ form = \"editor\", background = \"BG_x\", npcs = { 7 }, mapRight = 9, "
       "mapTop = 9, bands = { { start = 1, left = 1, right = 9 } } }",
       f + "scene.form: \"editor\" is no scene form (city)"},
      {"a level's field", city("", ", monsters = { 1 }"),
       f + "scene.monsters: is not a field of scene"},
      {"no band",
       "{ form = \"city\", background = \"BG_x\", npcs = { 7 }, mapRight = 9, mapTop = 9, "
       "bands = {} }",
       f + "scene.bands: holds no band; a scene has 1 to 10"},
      {"slot out of range", city("{ slot = 3, index = 1, x = 1, y = 1 }"),
       f + "scene.spawns[1].slot: 3 is out of range 1..2 (the slots of npcs)"},
      {"type not of the scene", city("{ type = 9, index = 1, x = 1, y = 1 }"),
       f + "scene.spawns[1].type: 9 is not one of the scene's NPCs"},
      {"type and slot", city("{ type = 7, slot = 1, index = 1, x = 1, y = 1 }"),
       f + "scene.spawns[1].type: a spawn names its NPC by type or by slot, one of the two"},
      {"index twice",
       city("{ slot = 1, index = 4, x = 1, y = 1 }, { slot = 2, index = 4, x = 2, y = 1 }"),
       f + "scene.spawns[2].index: object 4 is placed twice in the scene"},
      {"transit twice",
       city("",
            ", transits = { { idx = 1, mapRes = \"\", x = 1, y = 1 }, "
            "{ idx = 1, mapRes = \"\", x = 2, y = 1 } }"),
       f + "scene.transits[2].idx: transit 1 is placed twice in the scene"},
      {"missing field", city("{ slot = 1, index = 1, x = 1 }"),
       f + "scene.spawns[1].y: is missing"},
  };
  for (const Case& c : cases) {
    script::copy::SceneFileRead read = script::copy::readSceneFile(c.text, "levels/city_1.txt");
    EXPECT_FALSE(read.scene) << c.what;
    EXPECT_EQ(read.line, c.line) << c.what;
  }
  // Through the host: the load fails with the line, and nothing of the city is defined.
  LinkedAssetRoot assets;
  // Case 3 is the slot out of range, so the order of the table matters here.
  assets.write("levels/city_1.txt", cases[3].text);
  sim::Session session(script::allModules(), sim::SessionOptions{1, true, assets.root()});
  session.state().log().clear();
  EXPECT_FALSE(session.battle().startScene("copy/city_1"));
  EXPECT_EQ(session.state().log().lines(),
            std::vector<std::string>{"error loading module copy/city_1: " + cases[3].line});
  // Neither the globals nor the callbacks of the city may exist after the refusal, even though
  // only one spawn was at fault.
  EXPECT_TRUE(session.state().global("npc_id").isNil());
  EXPECT_FALSE(session.state().hasFunction("loadConfig"));
}

}  // namespace
}  // namespace arpg::test
