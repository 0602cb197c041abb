// Numbers that no integer can hold (NaN, the infinities, 1e300) where they cross between the
// layer and a host: one line in the host log and a neutral answer, never a cast of them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "host/host_classes.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/ai_obj/fake_obj_host.hpp"
#include "script/modules.hpp"
#include "sim/ai_host.hpp"
#include "sim/ai_object.hpp"
#include "support/constant_map_host.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::State;
using runtime::Value;

struct Hostile {
  const char* name;
  double value;
};

const Hostile kHostile[] = {{"NaN", std::numeric_limits<double>::quiet_NaN()},
                            {"PlusInfinity", std::numeric_limits<double>::infinity()},
                            {"MinusInfinity", -std::numeric_limits<double>::infinity()},
                            {"Huge", 1e300}};

void PrintTo(const Hostile& h, std::ostream* os) {
  *os << h.name << ": " << runtime::formatNumber(h.value);
}

std::string notIndex(const std::string& where, double v) {
  return where + ": " + runtime::formatNumber(v) + " is not an index";
}

// One place where a number crosses: what reports it and the answer that stays neutral.
struct Crossing {
  std::string where;
  std::function<Value(State&, double)> call;
  Value neutral;
};

Value first(runtime::ValueList r) {
  return r.empty() ? Value() : r.first();
}

class HostileNumber : public ::testing::TestWithParam<Hostile> {
 protected:
  double v() const { return GetParam().value; }
  void expectEach(State& s, const std::vector<Crossing>& crossings) {
    for (const Crossing& c : crossings) {
      s.log().clear();
      Value answer = c.call(s, v());
      EXPECT_EQ(s.log().lines(), std::vector<std::string>{notIndex(c.where, v())}) << c.where;
      EXPECT_EQ(answer, c.neutral) << c.where;
    }
  }
};

INSTANTIATE_TEST_SUITE_P(Numbers, HostileNumber, ::testing::ValuesIn(kHostile),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ToIndex, CutsTowardZeroWithinRangeAndRefusesTheRest) {
  EXPECT_EQ(runtime::toIndex(3.9), 3);
  EXPECT_EQ(runtime::toIndex(-3.9), -3);
  EXPECT_EQ(runtime::toIndex(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(runtime::toIndex(9223372036854775808.0), std::nullopt);
  EXPECT_EQ(runtime::toInteger<int>(2147483647.5), 2147483647);
  EXPECT_EQ(runtime::toInteger<int>(2147483648.0), std::nullopt);
  EXPECT_EQ(runtime::toInteger<int>(-2147483649.0), std::nullopt);
  EXPECT_EQ(runtime::toInteger<std::uint8_t>(255.5), 255);
  EXPECT_EQ(runtime::toInteger<std::uint8_t>(256.0), std::nullopt);
  EXPECT_EQ(runtime::toInteger<std::uint8_t>(-0.5), 0);
  // Just inside the lower bound, a part below the least value still cuts to it.
  EXPECT_EQ(runtime::toInteger<int>(-2147483648.5), std::numeric_limits<int>::min());
  EXPECT_EQ(runtime::toInteger<std::uint8_t>(-0.999), 0);
  EXPECT_EQ(runtime::toInteger<std::uint8_t>(-1.0), std::nullopt);
  EXPECT_EQ(runtime::toIndex(-0.0), 0);
  for (const Hostile& h : kHostile) {
    EXPECT_EQ(runtime::toIndex(h.value), std::nullopt) << h.name;
    EXPECT_EQ(runtime::toInteger<int>(h.value), std::nullopt) << h.name;
  }
}

// The layer's level functions, given a hostile number by the level object.
TEST_P(HostileNumber, LevelFunctionsReportWhatTheLevelObjectAnswers) {
  ConstantMapHost map;
  State state(script::allModules());
  state.service<host::HostClasses>().mapHostInstance = [&map]() -> host::MapHost* { return &map; };
  ASSERT_TRUE(state.load("copy/copy_10021"));
  map.answer = v();
  auto call = [](const char* name, std::initializer_list<Value> args = {}) {
    return [name, args](State& s, double) { return first(s.call(name, args)); };
  };
  expectEach(state, {{"addDoScavenger", call("addDoScavenger", {2, 5}), Value()},
                     {"checkWaveResult", call("checkWaveResult"), Value(false)},
                     {"newWaveEnemy", call("newWaveEnemy"), Value()}});
}

// The layer's AI functions, given a hostile index by a behaviour or by the AI object.
TEST_P(HostileNumber, AiFunctionsReportAnIndexThatIsNone) {
  testing::AiStateFixture ai;
  ai.bind(3);
  ai.state.call("aiInitMyAiObj", {});
  auto call = [](const char* name, std::vector<double> args) {
    return [name, args](State& s, double v) {
      std::vector<Value> values;
      for (double a : args)
        values.emplace_back(std::isnan(a) ? v : a);
      return first(s.call(name, runtime::Args(values.data(), values.size())));
    };
  };
  const double x = std::numeric_limits<double>::quiet_NaN();  // where the number goes
  expectEach(ai.state, {{"aiInitMyAiObj", call("aiInitMyAiObj", {x}), Value()},
                        {"aiSetActivityValue", call("aiSetActivityValue", {x, 1}), Value()},
                        {"aiCheckCamp", call("aiCheckCamp", {x, 3}), Value()},
                        {"aiCheckCamp", call("aiCheckCamp", {3, x}), Value()}});
  EXPECT_EQ(script::ai_obj::aiStore(ai.state).indices(), std::vector<double>{3});
}

TEST(HostileNumberAi, RandomWalkFromAPositionThatIsNaNStartsFromTheFirstCell) {
  testing::AiStateFixture ai;
  auto& me = ai.bind(3);
  ai.state.call("aiInitMyAiObj", {});
  me.x = std::numeric_limits<double>::quiet_NaN();
  me.y = 150;
  ai.state.log().clear();
  ai.world.ints = {1};
  script::ai_obj::funcs::randomWalk(ai.state, 1);
  EXPECT_EQ(ai.state.log().lines(), std::vector<std::string>{notIndex("randomWalk", me.x)});
}

// The stand-in host's level object, AI objects and buffs, given hostile numbers by the layer.
struct StandIn {
  StandIn() {
    EXPECT_TRUE(t.battle().startLevel("copy/copy_10021"));
    // An archer: the stand-in runs a behaviour for it, so it has an AI object.
    t.state().call("addMonster", {100305, kObject, 400, 100, 0});
    t.battle().advance(sim::BattleHost::kStepMs);
  }
  static constexpr double kObject = 77;
  TestSession t;
};

TEST_P(HostileNumber, TheStandInLevelObjectReportsAndDoesNothing) {
  StandIn in;
  auto call = [](const char* name, std::vector<double> args) {
    return [name, args](State& s, double v) {
      std::vector<Value> values;
      for (double a : args)
        values.emplace_back(std::isnan(a) ? v : a);
      return first(s.call(name, runtime::Args(values.data(), values.size())));
    };
  };
  const double x = std::numeric_limits<double>::quiet_NaN();
  const double o = StandIn::kObject;
  std::size_t objects = in.t.battle().objects().size();
  std::size_t checks = in.t.battle().activeChecks();
  expectEach(in.t.state(), {{"battle object", call("getObjPosX", {x}), Value(0)},
                            {"battle object", call("isObjAlive", {x}), Value(true)},
                            {"battle object", call("getObjCamp", {x}), Value(0)},
                            {"battle object", call("killMonster", {x}), Value()},
                            {"battle object", call("addCardPlayer", {1, x, 0, 0, 0}), Value()},
                            {"monster id", call("addMonster", {x, 78, 0, 0, 0}), Value()},
                            {"addEventCheck", call("addEventCheck", {x, 9, 0, 0, 100}), Value()},
                            {"removeEventCheck", call("removeEventCheck", {x, 9}), Value()},
                            {"setObjAttr", call("setObjAttr", {o, x, 5}), Value()},
                            {"getObjAttr", call("getObjAttr", {o, x}), Value(0)},
                            {"getPlayerAttr", call("getPlayerAttr", {x}), Value(1000)},
                            {"getAliveCountById", call("getAliveCountById", {x}), Value(0)},
                            {"setTotalWave", call("setTotalWave", {x}), Value()},
                            {"setBtResult", call("setBtResult", {x}), Value()}});
  EXPECT_EQ(in.t.battle().objects().size(), objects);
  EXPECT_EQ(in.t.battle().activeChecks(), checks);
  EXPECT_EQ(in.t.battle().outcome(), sim::Outcome::Running);
  EXPECT_TRUE(in.t.battle().isObjAlive(o));
}

TEST_P(HostileNumber, TheStandInBuffsReportACarrierOrAttributeThatIsNone) {
  StandIn in;
  State& s = in.t.state();
  s.call("addBuff2Obj", {StandIn::kObject, 10100});
  expectEach(s, {{"buff carrier",
                  [](State& st, double v) {
                    st.call("bfLazyInit", {v, 10100});
                    return st.global("_exBuff");
                  },
                  Value()},
                 {"changeAttr",
                  [](State& st, double v) {
                    st.call("bfLazyInit", {StandIn::kObject, 10100});
                    return first(st.call("bfChangeAttr", {v, 5}));
                  },
                  Value()}});
}

TEST_P(HostileNumber, TheStandInAiObjectsReportAnIndexThatIsNone) {
  StandIn in;
  sim::AiObject* me = in.t.session().ai().instance(StandIn::kObject);
  ASSERT_NE(me, nullptr);
  auto number = [](double (sim::AiObject::*op)(double)) {
    return [op](sim::AiObject& o, double v) { return Value((o.*op)(v)); };
  };
  struct AiCrossing {
    std::string where;
    std::function<Value(sim::AiObject&, double)> call;
    Value neutral;
  };
  const AiCrossing crossings[] = {
      {"battle object", number(&sim::AiObject::aiGetObjPosX), Value(0)},
      {"battle object", number(&sim::AiObject::aiGetObjCamp), Value(0)},
      {"battle object", number(&sim::AiObject::aiGetObjID), Value(0)},
      {"battle object", [](sim::AiObject& o, double v) { return Value(o.aiIsObjDead(v)); },
       Value(true)},
      {"aiAttackObj", [](sim::AiObject& o, double v) { return Value(o.aiAttackObj(0, v)); },
       Value(true)}};
  for (const AiCrossing& c : crossings) {
    in.t.state().log().clear();
    EXPECT_EQ(c.call(*me, v()), c.neutral) << c.where;
    EXPECT_EQ(in.t.state().log().lines(), std::vector<std::string>{notIndex(c.where, v())})
        << c.where;
  }
  EXPECT_EQ(in.t.session().ai().instance(v()), nullptr);
}

}  // namespace
}  // namespace arpg::test
