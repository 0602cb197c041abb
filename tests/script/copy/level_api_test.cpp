/*
 * Checks the script module copy/copy_0, which defines the global functions and enumeration tables
 * that level scripts use. Each test builds its own state and loads the module before touching a
 * global. The first test then starts a level, so that calls reach a battle and can be compared as
 * trace lines; the last has no level object and reads the state's log instead. The others look at
 * the tables and at what a second load keeps or replaces.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/table.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

// Names looked up as globals once the module has loaded. The list only proves that each exists;
// four of them are also called with arguments below.
constexpr const char* kWrappers[] = {"getCurWave",        "setTotalWave",       "setMapRange",
                                     "setWaveRange",      "addMonster",         "addNpc",
                                     "showTip",           "setCopyTime",        "setWaveTime",
                                     "setPlayerPos",      "getPlayerPosX",      "getPlayerPosY",
                                     "getObjPosX",        "getObjPosY",         "addEventCheck",
                                     "removeEventCheck",  "addBuff2Obj",        "addBuff2Player",
                                     "setObjAttr",        "isObjAlive",         "getAliveCount",
                                     "getKillCount",      "addTransit",         "getRandomInt",
                                     "getWindowWidth",    "doScavenger",        "setCurRange",
                                     "loadMonster",       "addAdventurer",      "addCardPlayer",
                                     "addTowerMonster",   "hideObject",         "showObject",
                                     "removeObject",      "killMonster",        "triggerSkill",
                                     "addBuff2All",       "getObjAttr",         "getPlayerAttr",
                                     "getAliveCountById", "getObjCamp",         "setObjCamp",
                                     "getObjState",       "setObjPartImage",    "setObjAllImage",
                                     "getPlayerIdx",      "getLeaderIdx",       "getPartner1Idx",
                                     "getPartner2Idx",    "addCopyTime",        "curWaveEnd",
                                     "showTransit",       "removeTransit",      "getRandomFloat",
                                     "setBossBgMusic",    "addLookAt",          "removeLookAt",
                                     "removeAllLookAt",   "bulletTime",         "setBtResult",
                                     "doScavenger2",      "setExpTowerHigh",    "expTowerWin",
                                     "expTowerLose",      "expTowerDown",       "loadFloorMonsters",
                                     "expTowerHardMode",  "caskHurdleHardMode", "setResultScore"};

TEST(LevelApi, DefinesEveryWrapperAndForwardsArgumentsUnchanged) {
  TestSession t;
  auto& s = t.state();
  ASSERT_TRUE(s.load("copy/copy_0"));
  // Pins the length of the list, so adding or dropping a name means changing this number too.
  EXPECT_EQ(std::size(kWrappers), 69u);
  // EXPECT rather than ASSERT lets one run report every missing name.
  for (const char* name : kWrappers)
    EXPECT_TRUE(s.hasFunction(name)) << name;
  // The calls below need a level object: without one a wrapper only logs an error, as the last
  // test shows.
  ASSERT_TRUE(t.battle().startLevel("copy/copy_10021"));
  // Drops what starting the level traced, so the comparison below sees these four calls alone.
  t.trace().clear();
  s.call("setBossBgMusic", {"boss.mp3"});
  s.call("showTip", {3000, "Go!"});
  s.call("bulletTime", {true, 4});
  // The fraction in 2089.5 would expose rounding on the way: it must show up in the trace and in
  // the object's x.
  s.call("addMonster", {400201, 40, 2089.5, 407, 6000});
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"PlayBgMusic(\"boss.mp3\")",
                                                 "showTip(3000, \"Go!\")", "bulletTime(true, 4)",
                                                 "addMonster(400201, 40, 2089.5, 407, 6000)"}));
  EXPECT_EQ(t.battle().object(40)->x, 2089.5);  // any spawn point is accepted
}

TEST(LevelApi, EnumerationsHoldTheSharedValues) {
  TestSession t;
  auto& s = t.state();
  ASSERT_TRUE(s.load("copy/copy_0"));
  // A sample of members, not the whole tables; the gaps, such as win = 1 then time_over = 4, show
  // that values are not simply consecutive.
  struct Case {
    const char* table;
    const char* key;
    double value;
  } cases[] = {{"eBtResult", "null", 0},         {"eBtResult", "win", 1},
               {"eBtResult", "time_over", 4},    {"eBtResult", "ko", 5},
               {"eEvtCheckType", "copy_tm", 1},  {"eEvtCheckType", "obj_hp", 2},
               {"eEvtCheckType", "state_ch", 3}, {"eObjAttr", "Dir", 4},
               {"eObjAttr", "HpPer", 3},         {"eStateId", "Born", 2},
               {"eStateId", "Down", 10},         {"eStateId", "BeAtked", 20},
               {"eStateId", "BeHitFloating", 23}};
  for (const Case& c : cases) {
    const runtime::TablePtr& t2 = s.global(c.table).table();
    // A missing table ends the test here, before the pointer is dereferenced.
    ASSERT_TRUE(t2) << c.table;
    EXPECT_EQ(t2->get(c.key).number(), c.value) << c.table << "." << c.key;
  }
}

TEST(LevelApi, LoadingAgainRebindsTheSameLevelObject) {
  TestSession t;
  auto& s = t.state();
  ASSERT_TRUE(s.load("copy/copy_0"));
  // Both values are held across the second load to compare old with new. The level object must
  // stay the same one, while an enumeration table is replaced, so a script that kept the old table
  // would not hold the new one.
  runtime::Value first = s.global("_exMap");
  runtime::Value firstEnum = s.global("eBtResult");
  ASSERT_TRUE(s.load("copy/copy_0"));
  EXPECT_EQ(s.global("_exMap"), first);
  EXPECT_FALSE(s.global("eBtResult") == firstEnum);                  // defined anew ...
  EXPECT_EQ(s.global("eBtResult").table()->get("win").number(), 1);  // ... with the same values
}

TEST(LevelApi, WithoutALevelObjectAWrapperWritesOneLineAndAnswersNothing) {
  // Declared before the state built from it, so it is destroyed after it.
  runtime::ModuleRegistry registry = script::allModules();
  runtime::State s(registry);
  ASSERT_TRUE(s.load("copy/copy_0"));
  EXPECT_TRUE(s.call("getCurWave", {}).empty());
  // Exactly one line also proves that the load itself logged nothing, and guards the index below.
  ASSERT_EQ(s.log().lines().size(), 1u);
  EXPECT_EQ(s.log().lines()[0], "error in getCurWave: _exMap is not bound to a level object");
}

}  // namespace
}  // namespace arpg::test
