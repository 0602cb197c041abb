// Numbers that no integer can hold (NaN, the infinities, 1e300, 1e20) where they cross between
// the layer and a host: one line in the host log and a neutral answer, never a cast of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tree_dump.hpp"
#include "host/host_classes.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/ai_obj/fake_obj_host.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "sim/ai_host.hpp"
#include "sim/ai_object.hpp"
#include "support/constant_map_host.hpp"
#include "support/test_session.hpp"
#include "ui_session.hpp"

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

// --- the UI bridge's numeric read-outs ---

// What the bridge may answer to a read-out the layer takes as a whole number: none of these but
// 2^31 and -0 is one (2^31 is none of an int, which a day is read as).
struct BridgeNumber {
  const char* name;
  double value;
  bool whole;  // a 64-bit whole number
  bool inInt;  // an int
};

const BridgeNumber kBridgeNumbers[] = {
    {"NaN", std::numeric_limits<double>::quiet_NaN(), false, false},
    {"PlusInfinity", std::numeric_limits<double>::infinity(), false, false},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), false, false},
    {"Plus1e20", 1e20, false, false},
    {"Minus1e20", -1e20, false, false},
    {"TwoTo31", 2147483648.0, true, false},
    {"MinusZero", -0.0, true, true}};

void PrintTo(const BridgeNumber& n, std::ostream* os) {
  *os << n.name << ": " << runtime::formatNumber(n.value);
}

// A screen that reads one read-out, played from the start against a fresh stand-in: what it
// shows and sends, the host log, and how often the layer read the read-out.
struct Played {
  std::string shown;  // the screen's node tree, the bridge's requests, and what `play` answered
  std::vector<std::string> log;
  std::size_t reads = 0;
};

struct ReadoutProbe {
  const char* readout;
  bool asInt;  // read as an int (the day of the seven-day event)
  std::function<void(sim::UiReadouts&, double)> set;
  // Opens the screen and presses what reads the read-out; answers what it found beyond the
  // screen and the requests.
  std::function<std::string(sim::Session&, cli::UiSession&)> play;
  std::filesystem::path assets{};  // the stand-in's own assets when empty
  // The sound answer that a read-out without a usable answer acts as; none when no number
  // does, and `showsNoAnswer` tells instead.
  std::optional<double> actsAs;
  std::function<void(const Played&)> showsNoAnswer{};
};

Played play(const ReadoutProbe& p, double v) {
  sim::SessionOptions options{1, true};
  options.assetRoot = p.assets;
  sim::Session session(script::allModules(), options);
  std::ostringstream out;
  cli::UiSession ui(session, out);
  p.set(session.ui().readouts, v);
  session.state().log().clear();
  session.trace().clear();
  Played played;
  const std::string found = p.play(session, ui);
  played.shown = engine::dumpTree(script::platform::engineOf(session.state()).ensureScene());
  for (const std::string& r : session.ui().requests())
    played.shown += r + "\n";
  played.shown += found;
  played.log = session.state().log().lines();
  const std::string call = std::string(p.readout) + "(";
  for (const std::string& line : session.trace().lines())
    played.reads += line.rfind(call, 0) == 0 ? 1 : 0;
  return played;
}

// Plays ui-run steps; each must run.
std::function<std::string(sim::Session&, cli::UiSession&)> steps(std::vector<std::string> lines) {
  return [lines](sim::Session&, cli::UiSession& ui) {
    for (const std::string& l : lines)
      EXPECT_EQ(ui.step(l), "") << l;
    return std::string();
  };
}

constexpr const char* kShopTitle =
    "{id=3,strTitle={title=\"t\",middle_adorn_path=\"0.0\",left_adorn_path=\"0.0\","
    "right_adorn_path=\"0.0\",lower_left_adorn_path=\"0.0\",lower_right_adorn_path=\"0.0\"}}";
constexpr const char* kShopMain =
    "{{str_main={id=1,sort_id=5,title=\"p\"},startTime=1435708800,endTime=1436486399,"
    "str_data={{id=502,arguments=10,award=\"0:2:100;\",title1=\"a\",title2=\"0.0\",times=3,"
    "original_price=300,present_price=150,price_type=1,sale=1,text=\"x\"}}}}";

std::vector<ReadoutProbe> readoutProbes() {
  const std::vector<std::string> shop = {"call openDiscountActivityView 3", "tap 1/104/10"};
  return {
      {"GetDimond",
       false,
       [](sim::UiReadouts& r, double v) {
         r.discountShopTitle = kShopTitle;
         r.discountShopMain = kShopMain;
         r.diamonds = v;
       },
       steps(shop),
       {},
       0.0},
      {"getDiscountShopInfoStr",
       false,
       [](sim::UiReadouts& r, double v) {
         r.discountShopTitle = kShopTitle;
         r.discountShopMain = kShopMain;
         r.diamonds = 500;
         r.discountBought = v;
       },
       steps(shop),
       {},
       std::nullopt,
       // No count: the row shows none and sells nothing.
       [](const Played& p) {
         std::istringstream lines(p.shown);
         std::string count;
         for (std::string l; std::getline(lines, l);) {
           if (l.find("Label tag=99 ") != std::string::npos)
             count = l;
         }
         EXPECT_NE(count.find("text=\"\""), std::string::npos) << p.shown;
         EXPECT_EQ(p.shown.find("sendDiscountBuyCount"), std::string::npos) << p.shown;
       }},
      {"GetVip",
       false,
       [](sim::UiReadouts& r, double v) {
         r.diamonds = 2400;
         r.vip = v;
       },
       steps({R"(call showActivityView "1:12" "{id=1,team=12,count=3,flag=0};{id=12,value=0}" 12)",
              "tap 1/2/1/201"}),
       {},
       0.0},
      {"GetRoleLevel",
       false,
       [](sim::UiReadouts& r, double v) { r.roleLevel = v; },
       steps({R"(call showBuyCoinView "{curnum=5,buynum=20,count=2}")"}),
       {},
       0.0},
      // A time after both cards ended shows what no time does: no card counts its days.
      {"GetDaliyChargeTimes",
       false,
       [](sim::UiReadouts& r, double v) { r.serverTime = v; },
       steps({R"(call showActivityView "1:129" "{id=1,team=12,count=3,flag=0};{id=129,)"
              R"(duetime1=1435939200,isReceive1=0,duetime2=1435935600,isReceive2=0}" 129)",
              "tap 1/2/1/102"}),
       {},
       2e9},
      {"getItemCount",
       false,
       [](sim::UiReadouts& r, double v) {
         r.itemData = "{itemid=51101000,count=4,pos=1,type=5}";
         r.itemCount = v;
       },
       steps(
           {R"(call showActivityView "1:6" "{id=1,team=12,count=3,flag=0};{id=6,list=\"1::15\"}" 6)"}),
       {},
       0.0},
      // The daily-recharge dot over the test tables, whose two rows of stage 1 ask for the
      // state: one that is none of claimable, claimed and not claimable acts as no answer.
      {"GetDaliyChargeReward_state", false,
       [](sim::UiReadouts& r, double v) { r.dailyChargeRewardState = v; },
       [](sim::Session& s, cli::UiSession&) {
         runtime::TablePtr model = s.state().global("activityModle").table();
         return runtime::toText(
             first(s.state().invoke(model->get("dailyChargeRedPoint"), {Value(1)})));
       },
       ARPG_TEST_FIXTURES "/activity", 5.0},
      {"getAcSeventDays",
       true,
       [](sim::UiReadouts& r, double v) {
         r.activityDelayTime = "{id=134,btime=1435852800,etime=1436457600}";
         r.sevenDay = v;
       },
       steps({R"(call showSevenDayView "" 0)", "tap 1/101"}),
       {},
       0.0},
  };
}

class HostileReadout : public ::testing::TestWithParam<BridgeNumber> {};

INSTANTIATE_TEST_SUITE_P(Numbers, HostileReadout, ::testing::ValuesIn(kBridgeNumbers),
                         [](const auto& p) { return std::string(p.param.name); });

// Each read of an answer that is no whole number is one line naming the read-out, and the
// screen acts as it does when the read-out has no usable answer; a whole number is read as it
// is, -0 as 0.
TEST_P(HostileReadout, ActsAsNoAnswerWithOneLineARead) {
  const BridgeNumber& n = GetParam();
  for (const ReadoutProbe& p : readoutProbes()) {
    SCOPED_TRACE(p.readout);
    const Played got = play(p, n.value);
    ASSERT_GT(got.reads, 0u);
    const std::string line = notIndex(p.readout, n.value);
    const auto reported = std::count(got.log.begin(), got.log.end(), line);
    const auto reports = std::count_if(got.log.begin(), got.log.end(), [](const std::string& l) {
      return l.find("is not an index") != std::string::npos;
    });
    EXPECT_EQ(reports, reported);
    const bool none = p.asInt ? !n.inInt : !n.whole;
    if (!none) {
      EXPECT_EQ(reported, 0);
      if (n.value == 0) {
        EXPECT_EQ(got.shown, play(p, 0.0).shown);
      }
      continue;
    }
    EXPECT_EQ(static_cast<std::size_t>(reported), got.reads);
    if (p.actsAs)
      EXPECT_EQ(got.shown, play(p, *p.actsAs).shown);
    else
      p.showsNoAnswer(got);
  }
}

}  // namespace
}  // namespace arpg::test
