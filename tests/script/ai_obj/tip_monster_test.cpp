// The five generic monsters with tip bubbles as their graphs in assets/ai/ play them: one table
// of what each module sets, every test run over all five.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "fake_obj_host.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

struct Module {
  int id;
  double iq;
  int threshold;      // a tip is due above it
  double attackWait;  // the pause before the attack at the end of an attack walk
  const char* firstTip;
};

const Module kModules[] = {
    {20011, 50, 9, 0.5, "不好躲的机关！还是别靠走位了！找个合适的位置用闪躲规避！"},
    {20012, 50, 10, 0.5, "被地刺环绕时不用慌！躲避技能即可逃离包围圈！"},
    {20013, 50, 11, 0.5,
     "有某些机关具有实时跟踪，利用闪躲都无法躲避，只能硬抗！快点去破坏它！避免造成更多伤害！"},
    {20032, 30, 10, 1, "被地刺环绕时不用慌！躲避技能即可逃离包围圈！"},
    {20033, 30, 11, 1,
     "有某些机关具有实时跟踪，利用闪躲都无法躲避，只能硬抗！快点去破坏它！避免造成更多伤害！"},
};

// One monster of module `m` at (500, 100) with an enemy at (900, 100) that has places to offer.
struct TipMonster : testing::AiStateFixture {
  static constexpr double kMe = 1, kEnemy = 2;
  explicit TipMonster(const Module& module) : m(module) {
    world.screenLeft = 0, world.screenRight = 1000;
    world.bandBottom = 0, world.bandTop = 300;
    state.load("ai_obj/ai_" + std::to_string(m.id));
    enemy = &bind(kEnemy);
    enemy->x = 900, enemy->y = 100;
    state.call("aiInitMyAiObj", {});
    me = &bind(kMe);
    me->objectId = 100201;  // one skill, reach 160
    me->x = 500, me->y = 100, me->target = kEnemy;
    call("doInit");
  }
  std::string name(const char* callback) const { return callback + ("_" + std::to_string(m.id)); }
  void call(const char* callback, std::initializer_list<Value> a = {}) {
    state.call("aiLazyInit", {Value(kMe)});
    state.call(name(callback), a);
  }
  void event(const char* type) {
    state.call("aiLazyInit", {Value(kMe)});
    state.call("pushEvtData", {Value("evtType"), Value(type)});
    state.call(name("onEvent"), {});
    state.call("popEvtData", {});
  }
  // A think over the queued draws; answers the tips it said.
  std::size_t think(std::deque<double> ints, std::deque<double> floats = {}) {
    world.ints = std::move(ints);
    world.floats = std::move(floats);
    me->calls.clear();
    rec().nextActions.clear();
    call("doThink");
    world.now += 1000;
    return me->callsOf("aiStoryTalk").size();
  }
  AiRecord& rec() { return *aiStore(state).find(kMe); }
  double own(const char* p) { return rec().propertys.own->get(p).number(); }
  // How far along x the walk ends from the enemy.
  double reachX() { return std::abs(rec().moveData.moveList.back().to.x - enemy->x); }

  const Module& m;
  testing::FakeObjHost* me = nullptr;
  testing::FakeObjHost* enemy = nullptr;
};

// The timer runs inside the name of its callback; the test calls it as the host would.
void tickTimer(TipMonster& t, int times) {
  for (int i = 0; i < times; ++i) {
    t.state.call("aiLazyInit", {Value(TipMonster::kMe)});
    t.state.call("_cEvent_" + std::to_string(t.m.id) + "_80", {});
  }
}

TEST(TipMonsterTest, InitSetsIqTimeTheTipsAndTheTimer) {
  for (const Module& m : kModules) {
    TipMonster t(m);
    EXPECT_EQ(t.own("iq"), m.iq) << m.id;
    EXPECT_EQ(t.own("time"), 2) << m.id;
    EXPECT_EQ(t.own("qipao"), 0) << m.id;
    ASSERT_EQ(t.rec().talks.size(), 3u) << m.id;
    EXPECT_EQ(t.rec().talks[0].text, m.firstTip) << m.id;
    EXPECT_EQ(t.rec().talkTypes.at("normal"), (std::vector<std::size_t>{1, 2, 3})) << m.id;
    std::string timer = "aiAddEvent(1, " + std::to_string(m.id) + ", _cEvent_" +
                        std::to_string(m.id) + "_80, 1000)";
    EXPECT_EQ(t.me->callsOf("aiAddEvent"), std::vector<std::string>{timer}) << m.id;
  }
}

TEST(TipMonsterTest, ATipIsDueOnlyAboveTheThresholdAndShownAtAThinkThatReachesATipPoint) {
  for (const Module& m : kModules) {
    TipMonster t(m);
    t.me->x = 1100;  // off screen: the walk back is a tip point
    // From creation: 2 k > T first at k = T / 2 + 1 calls.
    int first = m.threshold / 2 + 1;
    tickTimer(t, first - 1);
    EXPECT_EQ(t.think({}, {0.5, 0.5}), 0u) << m.id;
    tickTimer(t, 1);
    EXPECT_EQ(t.own("qipao"), 2 * first) << m.id;
    EXPECT_EQ(t.think({1}, {0.5, 0.5}), 1u) << m.id;  // a timer call itself says nothing
    EXPECT_EQ(t.own("qipao"), 1) << m.id;
    EXPECT_EQ(t.me->callsOf("aiStoryTalk"),
              std::vector<std::string>{std::string("aiStoryTalk(0, 0, ") + m.firstTip + ")"})
        << m.id;
    // After a tip: 1 + 2 k > T.
    int next = (m.threshold - 1) / 2 + 1;
    tickTimer(t, next - 1);
    EXPECT_EQ(t.think({}, {0.5, 0.5}), 0u) << m.id;
    tickTimer(t, 1);
    EXPECT_EQ(t.think({1}, {0.5, 0.5}), 1u) << m.id;
    ASSERT_FALSE(t.rec().moveData.moveList.empty());
    EXPECT_EQ(t.rec().moveData.moveList.back().to.x, 900) << m.id;
  }
}

TEST(TipMonsterTest, ThreeDrawsBelowIqAttackAndOneFailedDrawCircles) {
  for (const Module& m : kModules) {
    TipMonster t(m);
    double pass = m.iq - 1, fail = m.iq;
    t.think({pass, pass, pass});
    ASSERT_EQ(t.rec().nextActions.size(), 3u) << m.id;  // turn, pause, attack
    EXPECT_EQ(t.rec().nextActions[1].front().args[0].number(), m.attackWait) << m.id;
    for (const std::deque<double>& draws :
         {std::deque<double>{fail}, {pass, fail}, {pass, pass, fail}}) {
      std::deque<double> withPlace = draws;
      withPlace.insert(withPlace.end(), {1, 0, 0});  // the place and its two offsets
      EXPECT_EQ(t.think(withPlace, {0.5}), 0u) << m.id;
      ASSERT_EQ(t.rec().nextActions.size(), 1u) << m.id;  // pause, free the place
      EXPECT_LT(t.reachX(), 120) << m.id << " about 100 from the target without a tip due";
      EXPECT_EQ(t.rec().nextActions.front().front().args[0].number(), 1) << m.id;
    }
  }
}

TEST(TipMonsterTest, WithATipDueTheCirclingSaysItAndTakesAPlaceAbout200Away) {
  for (const Module& m : kModules) {
    TipMonster t(m);
    tickTimer(t, m.threshold);
    EXPECT_EQ(t.think({m.iq, 1, 1, 0, 0}, {0.5}), 1u) << m.id;
    EXPECT_GT(t.reachX(), 150) << m.id;
    EXPECT_EQ(t.own("qipao"), 1) << m.id;
  }
}

TEST(TipMonsterTest, AfterAHitTheNextThinkOnScreenAttacksWithoutTheDraws) {
  for (const Module& m : kModules) {
    TipMonster t(m);
    t.think({m.iq - 1, m.iq - 1, m.iq - 1});
    ASSERT_EQ(t.rec().nextActions.size(), 3u) << m.id;
    t.event("hurt");
    t.event("hurt");
    EXPECT_TRUE(t.rec().nextActions.empty()) << m.id << " the hit drops the attack walk's plan";
    EXPECT_TRUE(t.rec().isClearAllAction) << m.id;
    EXPECT_EQ(t.own("isHurt"), 1) << m.id;
    EXPECT_EQ(t.own("whoHurtMe"), 7) << m.id;
    // Off screen the walk back is no counter-attack, and the hit is kept.
    t.me->x = 1100;
    t.think({}, {0.5, 0.5});
    EXPECT_EQ(t.own("isHurt"), 1) << m.id;
    t.me->x = 500;
    int drawsBefore = t.world.intDraws;
    t.think({100, 100, 100});
    EXPECT_EQ(t.world.intDraws, drawsBefore) << m.id << " no draw against iq";
    EXPECT_EQ(t.rec().nextActions.size(), 3u) << m.id;
    EXPECT_EQ(t.own("isHurt"), 0) << m.id;
  }
}

TEST(TipMonsterTest, WithoutAnEnemyTheAttackIsAWanderAndTheCirclingAPause) {
  for (const Module& m : kModules) {
    TipMonster t(m);
    t.me->target = 0;
    // The wander: a walk to a random cell, then a pause of getRandom * time.
    t.think({m.iq - 1, m.iq - 1, m.iq - 1}, {0.25, 0, 0});
    ASSERT_EQ(t.rec().nextActions.size(), 1u) << m.id;
    EXPECT_EQ(t.rec().nextActions.front().front().args[0].number(), 0.5) << m.id;
    EXPECT_EQ(t.me->callsOf("aiWander").size(), 1u) << m.id;
    // The circling: only the pause.
    t.think({m.iq}, {0.25});
    EXPECT_TRUE(t.rec().nextActions.empty()) << m.id;
    EXPECT_EQ(t.rec().moveData.moveList.back().timeLength, 0.5) << m.id;
    t.event("target");
    EXPECT_EQ(t.me->callsOf("aiSetTarget").back(), "aiSetTarget(1)") << m.id;
  }
}

}  // namespace
}  // namespace arpg::script::ai_obj
