/*
 * Calls the AI script functions by name and checks what they answer, what they leave in the
 * globals and the log, and which calls reach a fake host object. Most tests first bind an object,
 * which puts its handle in the global `_exAIObj`; the functions called afterwards act on whatever
 * that handle names. The two tests on retired handles answer the host's object lookup themselves,
 * so that they decide when an object ends and which one an index finds.
 */
#include "script/ai_obj/ai_api.hpp"

#include <gtest/gtest.h>

#include <new>

#include "fake_obj_host.hpp"
#include "runtime/table.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

// gtest builds a new fixture for each test, so bindings, globals and log lines do not carry over
// from one test to the next.
struct AiApiTest : ::testing::Test, testing::AiStateFixture {};

TEST_F(AiApiTest, SetObjPosClampsYIntoTheBandAndKeepsX) {
  struct Case {
    double y, bottom, top, placedY;
  };
  // The inverted row also fixes the order of the clamp: 50 cut to the top 100 stays 50, then is
  // raised to the bottom 200. Applying the bottom first would end at 100.
  const Case cases[] = {{500, 0, 300, 300},
                        {-20, 0, 300, 0},
                        {120, 0, 300, 120},
                        // an inverted band: the bottom wins
                        {50, 200, 100, 200}};
  for (const Case& c : cases) {
    world.bandBottom = c.bottom;
    world.bandTop = c.top;
    auto& me = bind(1);
    state.call("aiSetObjPos", {5000, c.y});
    EXPECT_EQ(me.x, 5000);
    EXPECT_EQ(me.y, c.placedY) << "y " << c.y;
  }
}

TEST_F(AiApiTest, WanderRunsUnlessAnActionIsGiven) {
  auto& me = bind(1);
  // A missing second argument reaches the host as 2; a given one is passed on unchanged.
  state.call("aiWander", {0});
  state.call("aiWander", {0, 1});
  EXPECT_EQ(me.callsOf("aiWander"), (std::vector<std::string>{"aiWander(0, 2)", "aiWander(0, 1)"}));
}

TEST_F(AiApiTest, AttackWithoutAnEnemyStandsTwoSeconds) {
  auto& me = bind(1);
  // A nearest enemy of 0 means there is none: the function then answers nothing and the host is
  // told to stand, not to attack.
  me.nearestEnemy = 0;
  EXPECT_TRUE(state.call("aiAttackObj", {0, 10}).empty());
  EXPECT_EQ(me.calls, std::vector<std::string>{"aiStand(2000)"});
  me.calls.clear();
  me.nearestEnemy = 4;
  EXPECT_EQ(state.call("aiAttackObj", {0, 10}).first(), Value(true));
  EXPECT_EQ(me.calls, std::vector<std::string>{"aiAttackObj(0, 10)"});
}

TEST_F(AiApiTest, WhoHurtByMeFillsTargetIds) {
  bind(1);
  Value answer = state.call("aiWhoHurtByMe", {}).first();
  runtime::TablePtr ids = state.global("targetIds").table();
  ASSERT_TRUE(ids);
  EXPECT_EQ(answer, Value(ids));
  EXPECT_EQ(ids->array(), (std::vector<Value>{3, 4}));
}

TEST_F(AiApiTest, EventDataIsStoredInPairsAndEmptiedOnRelease) {
  state.log().clear();
  // The logged number counts arguments, not pairs: two pairs are logged as 4.
  state.call("pushEvtData", {"evtType", "hurt", "flag", true});
  state.call("pushEvtData", {"evtType", "target"});  // a later pair of the same key wins
  runtime::TablePtr data = state.global("aiEvtData").table();
  EXPECT_EQ(data->get("evtType"), Value("target"));
  state.call("popEvtData", {});
  // The second push added to the first, so `flag` is still there, and the overwritten `evtType`
  // keeps its place ahead of it.
  EXPECT_EQ(state.log().lines(),
            (std::vector<std::string>{"------aiEvtData pair 4-----", "------aiEvtData pair 2-----",
                                      "aiEvtData :evtType target", "aiEvtData :flag true"}));
  EXPECT_TRUE(state.global("aiEvtData").table()->empty());

  state.log().clear();
  // An odd count stores nothing at all, not even the complete pair in front.
  state.call("pushEvtData", {"evtType", "hurt", "odd"});
  EXPECT_EQ(state.log().lines(), (std::vector<std::string>{"------aiEvtData pair 3-----",
                                                           "------aiEvtData not in pair-----"}));
  EXPECT_TRUE(state.global("aiEvtData").table()->empty());
}

TEST_F(AiApiTest, ReloadLeavesTheHandleUnboundUntilTheNextBinding) {
  bind(1);
  EXPECT_TRUE(state.global("_exAIObj").isHandle());
  // Loading the module again runs its body, which replaces the handle with a value that is none.
  state.load("ai_obj/ai_0");
  EXPECT_EQ(state.global("_exAIObj"), Value(""));
  state.log().clear();
  EXPECT_TRUE(state.call("aiGetObjIdx", {}).empty());
  EXPECT_TRUE(state.log().contains("_exAIObj is not bound"));
  bind(2);
  EXPECT_EQ(state.call("aiGetObjIdx", {}).first(), Value(2));
}

TEST_F(AiApiTest, BindingAnIndexWithoutAnAiObjectLogsAndUnbinds) {
  bind(1);
  state.log().clear();
  // A failed lookup drops the earlier binding, so later calls cannot go on acting on object 1.
  state.call("aiLazyInit", {99});
  EXPECT_EQ(state.log().lines(), std::vector<std::string>{"aiLazyInit: no AI object 99"});
  EXPECT_EQ(state.global("_exAIObj"), Value(""));
}

// An object freed while bound, and another made in its very storage: binding the second must
// not take the first one's handle, which still sits in `_exAIObj`, for its own.
TEST_F(AiApiTest, AnObjectMadeWhereABoundOneWasFreedGetsAHandleOfItsOwn) {
  // Raw storage puts both objects at one address; their destructors must therefore be called by
  // hand.
  alignas(testing::FakeObjHost) unsigned char storage[sizeof(testing::FakeObjHost)];
  // Captured by reference: setting it to 8 later makes the lookup answer for the second object
  // only.
  double named = 7;
  state.service<host::HostClasses>().objHostInstance = [&](double idx) -> host::ObjHost* {
    return idx == named ? std::launder(reinterpret_cast<host::ObjHost*>(storage)) : nullptr;
  };
  auto* first = ::new (storage) testing::FakeObjHost(world, 7);
  state.call("aiLazyInit", {7});
  Value stale = state.global("_exAIObj");
  ASSERT_EQ(stale.handle().as<host::ObjHost>(), first);
  // Retiring comes before the destructor and makes existing handles answer null.
  runtime::retireHostObject<host::ObjHost>(first);
  first->~FakeObjHost();
  auto* second = ::new (storage) testing::FakeObjHost(world, 8);
  named = 8;
  for (int twice = 0; twice < 2; ++twice) {  // the second binding finds it bound already
    state.call("aiLazyInit", {8});
    EXPECT_EQ(state.global("_exAIObj").handle().as<host::ObjHost>(), second);
    EXPECT_NE(state.global("_exAIObj"), stale);
    EXPECT_EQ(state.call("aiGetObjIdx", {}).first(), Value(8));
  }
  // The old handle stays null although a live object now stands at its address.
  EXPECT_EQ(stale.handle().as<host::ObjHost>(), nullptr);
  runtime::retireHostObject<host::ObjHost>(second);
  second->~FakeObjHost();
}

// An object keeps the handle it was bound by; once that handle is retired, the object bound again
// must get a live one, not the kept one that names nothing now.
TEST_F(AiApiTest, AnObjectRetiredWhileBoundIsBoundAgainByALiveHandle) {
  testing::FakeObjHost me(world, 7);
  state.service<host::HostClasses>().objHostInstance = [&me](double idx) -> host::ObjHost* {
    return idx == 7 ? &me : nullptr;
  };
  state.call("aiLazyInit", {7});
  Value retired = state.global("_exAIObj");
  ASSERT_EQ(retired.handle().as<host::ObjHost>(), &me);
  runtime::retireHostObject<host::ObjHost>(&me);
  state.call("aiLazyInit", {7});
  EXPECT_EQ(state.global("_exAIObj").handle().as<host::ObjHost>(), &me);
  EXPECT_NE(state.global("_exAIObj"), retired);
  EXPECT_EQ(state.call("aiGetObjIdx", {}).first(), Value(7));
  // `me` is destroyed before the fixture's state, whose global still holds a handle to it.
  runtime::retireHostObject<host::ObjHost>(&me);
}

TEST_F(AiApiTest, EnumerationsAndTargetRules) {
  runtime::TablePtr rules = state.global("enum_target").table();
  ASSERT_EQ(rules->length(), 19u);
  EXPECT_EQ(rules->get(1), Value("random"));
  EXPECT_EQ(rules->get(19), Value("leader_my"));
  EXPECT_EQ(state.global("eAICamp").table()->get("eCamp_Trap"), Value(4));
  EXPECT_EQ(state.global("eAIEvtType").table()->get("ai_tm"), Value(1));
  EXPECT_EQ(state.global("eAIRank").table()->get("Boss"), Value(2));
  EXPECT_EQ(state.global("eAIAttr").table()->get("Atk"), Value(6));
  EXPECT_EQ(state.global("aiAtkInterval"), Value(200));
}

}  // namespace
}  // namespace arpg::script::ai_obj
