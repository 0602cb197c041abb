#include <gtest/gtest.h>

#include "support/test_session.hpp"

namespace arpg::test {
namespace {

TEST(MainCity, PlacesNineNpcsAndOneTransitAndNothingElse) {
  TestSession t;
  auto& b = t.battle();
  ASSERT_TRUE(b.startScene("copy/city_1"));
  EXPECT_EQ(t.state().global("map_res_1").text(), "BG_zhucheng01");
  struct Npc {
    int type, index;
    double x;
  } expected[] = {{10001, 10001, 400},  {10002, 10002, 710},  {10003, 10003, 1020},
                  {10004, 10009, 1330}, {10005, 10004, 1640}, {10006, 10006, 1950},
                  {10007, 10007, 2260}, {10008, 10005, 2570}, {10009, 10010, 2880}};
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

  b.advance(5000);
  EXPECT_EQ(b.wave(), 0);  // no wave starts
  EXPECT_FALSE(t.trace().has("setPlayerPos"));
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

}  // namespace
}  // namespace arpg::test
