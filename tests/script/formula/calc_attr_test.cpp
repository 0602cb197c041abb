/*
 * Checks the battle formulas of the script module formula/calc_attr through a simulated session. A
 * test sets attributes of a source, a target and a skill, queues random rolls where the result
 * depends on them, calls a formula by name and compares the returned values with the log line and,
 * in places, the traced reads. Answers are checked after caps and floors while many log lines show
 * the value before them, so the two can differ on purpose. A separate helper repeats one fight
 * under different log listeners, and the last test runs a state without an attribute reader.
 */
#include "script/formula/calc_attr.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/host_classes.hpp"
#include "runtime/collector.hpp"
#include "runtime/format.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace arpg::script::formula {
namespace {

using runtime::Value;
using runtime::ValueList;
using sim::Attr;
using sim::SkillAttr;

// Ids of the attacker, the target and the skill. They appear in the expected trace texts, as in
// Atk(1), Def(2) and AtkPer(1, 7), so a changed id must be changed there too.
constexpr double kSrc = 1, kDist = 2, kSkill = 7;

// GoogleTest builds this fixture anew for each test, so attributes and queued rolls do not carry
// over. The constructor clears the log and the trace after the load because tests compare them
// whole or count their lines, and the load writes a line of its own.
struct CalcAttrTest : ::testing::Test {
  CalcAttrTest() : session(script::allModules(), {3, true}) {
    state().load("formula/calc_attr");
    state().log().clear();
    session.trace().clear();
  }
  runtime::State& state() { return session.state(); }
  sim::AttrReader& attrs() { return session.attrs(); }
  // Hands back the whole list of results, since FinalHurt answers three values and tests check its
  // size.
  ValueList call(const char* name, std::initializer_list<Value> args) {
    return state().call(name, args);
  }
  const std::vector<std::string>& log() { return session.state().log().lines(); }

  sim::Session session;
};

// Needs a session of its own, because the fixture has already cleared the line written by its
// load. The second load must add no line, and the collector settings must be in place afterwards.
TEST_F(CalcAttrTest, LoadsOnceTunesTheCollectorAndSaysSo) {
  sim::Session fresh(script::allModules());
  fresh.state().load("formula/calc_attr");
  fresh.state().load("formula/calc_attr");
  const auto& lines = fresh.state().log().lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "load formula/calc_attr"), 1);
  EXPECT_EQ(fresh.state().service<runtime::Collector>().pause, 100);
  EXPECT_EQ(fresh.state().service<runtime::Collector>().stepMultiplier, 5000);
  EXPECT_TRUE(fresh.state().global("calc_attr").isHandle());
}

TEST_F(CalcAttrTest, AtkHurtReadsInOrderAndFloorsAtThree) {
  attrs().set(kSrc, Attr::Atk, 100);
  attrs().setSkill(kSrc, kSkill, SkillAttr::AtkPer, 10000);
  // One roll for each of the two AtkHurt calls below, so only the target's defence changes between
  // them.
  attrs().queueRolls({10, 10});
  ValueList r = call("AtkHurt", {kSrc, kDist, kSkill, 0});
  EXPECT_DOUBLE_EQ(r[0].number(), 61);
  EXPECT_EQ(r[1].number(), 10);
  // The trace is compared whole: an extra read, a missing one or a different order fails here. It
  // has to be checked before the second call adds its own reads.
  std::vector<std::string> reads = {"Atk(1) = 100", "AtkPer(1, 7) = 10000", "Def(2) = 0",
                                    "AtkFixed(1, 7) = 0", "GetRandomInt(1, 33) = 10"};
  EXPECT_EQ(session.trace().lines(), reads);
  EXPECT_EQ(log().back(),
            "AtkHurt---SAtk: 100 SAtkPer: 10000 TDef: 0 SAtkFixed: 0 randBt: 10 atkHurt: 61");

  // Raising Def from 0 to 200 takes 120 off, 0.6 a point: 61 becomes -59, and the answer is lifted
  // to the floor of 3.
  attrs().set(kDist, Attr::Def, 200);
  r = call("AtkHurt", {kSrc, kDist, kSkill, 0});
  EXPECT_EQ(r[0].number(), 3);
  // The line shows the value before its floor.
  EXPECT_EQ(log().back(),
            "AtkHurt---SAtk: 100 SAtkPer: 10000 TDef: 200 SAtkFixed: 0 randBt: 10 atkHurt: -59");
}

TEST_F(CalcAttrTest, MagicHurtUsesItsOwnFactorsAndFloorsAtTwo) {
  attrs().set(kSrc, Attr::Mag, 100);
  attrs().setSkill(kSrc, kSkill, SkillAttr::MagPer, 10000);
  // Again one roll for each call; the magic roll is drawn from 1 to 55, not from 1 to 33.
  attrs().queueRolls({10, 10});
  ValueList r = call("MagicHurt", {kSrc, kDist, kSkill, 0});
  EXPECT_DOUBLE_EQ(r[0].number(), 65.1);
  EXPECT_EQ(r[1].number(), 10);
  EXPECT_TRUE(session.trace().has("GetRandomInt(1, 55) = 10"));
  EXPECT_EQ(
      log().back(),
      "MagicHurt---SMag: 100 SMagPer: 10000 TMagDef: 0 SMagFixed: 0 randBt: 10 magHurt: 65.1");

  // A defence this high pushes the result below the floor, so the answer is exactly 2.
  attrs().set(kDist, Attr::MagDef, 1000);
  EXPECT_EQ(call("MagicHurt", {kSrc, kDist, kSkill, 0})[0].number(), 2);
}

// With every attribute unset, both parts fall to their floors and the total is 3 + 2 = 5. The
// answer is the total, then the physical roll, then the magic roll.
TEST_F(CalcAttrTest, FinalHurtOfNothingIsTheTwoFloorsWithThePhysicalRollFirst) {
  // Two different rolls make the order visible: if the magic part drew first, it would take the 7
  // and both trace lookups below would fail.
  attrs().queueRolls({7, 42});
  ValueList r = call("FinalHurt", {kSrc, kDist, kSkill, 0});
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].number(), 5);
  EXPECT_EQ(r[1].number(), 7);
  EXPECT_EQ(r[2].number(), 42);
  // The range inside the text tells the two draws apart, and the positions in the trace then prove
  // which came first.
  std::size_t atkRoll = session.trace().find("GetRandomInt(1, 33) = 7");
  std::size_t magRoll = session.trace().find("GetRandomInt(1, 55) = 42");
  ASSERT_NE(atkRoll, std::string::npos);
  ASSERT_NE(magRoll, std::string::npos);
  EXPECT_LT(atkRoll, magRoll);
  // FinalHurt also leaves the lines of the two partial formulas, in the order they run, ahead of
  // its own.
  ASSERT_EQ(log().size(), 3u);
  EXPECT_EQ(log()[0].rfind("AtkHurt---", 0), 0u);
  EXPECT_EQ(log()[1].rfind("MagicHurt---", 0), 0u);
  EXPECT_EQ(log()[2],
            "FinalHurt---atkHurt: 3 magHurt: 2 bufHurt: 0 fHurt: 5 atkRand: 7 magRand: 42");
}

// One row of the critical chance tables: a formula, its varying input, the capped answer and the
// full log line with the uncapped chance.
struct Case {
  const char* formula;
  double value;  // the reader value that varies
  double answer;
  const char* line;
};

// With no bonus and no resistance the chance is value / (value + 100). A value of 1000 gives 1000
// / 1100, logged as 0.90909090909091 but answered as the cap 0.6; 50 gives 50 / 150, which is
// under the cap and comes back unchanged.
TEST_F(CalcAttrTest, ChancesAreCappedAboveAndLoggedBeforeTheCap) {
  // AtkCrit(src), AtkRes(dist): the source's critical value varies.
  const Case atkCrit[] = {
      {"AtkCrit", 0, 0, "AtkCrit---SAtkCrit: 0 SAtkCritFix: 0 TAtkRes: 0 atkCrit:0"},
      {"AtkCrit", 1000, 0.6,
       "AtkCrit---SAtkCrit: 1000 SAtkCritFix: 0 TAtkRes: 0 atkCrit:0.90909090909091"},
      {"AtkCrit", 50, 50.0 / 150,
       "AtkCrit---SAtkCrit: 50 SAtkCritFix: 0 TAtkRes: 0 atkCrit:0.33333333333333"},
  };
  // Each row overwrites the same attribute, and nothing else is set, so the rows do not depend on
  // their order.
  for (const Case& c : atkCrit) {
    attrs().set(kSrc, Attr::AtkCrit, c.value);
    EXPECT_DOUBLE_EQ(call(c.formula, {kSrc, kDist, kSkill})[0].number(), c.answer) << c.line;
    EXPECT_EQ(log().back(), c.line);
  }
  // The magic line has a space after "magCrit:" where the physical one has none after "atkCrit:".
  // The texts are compared exactly, so this difference must stay.
  const Case magCrit[] = {
      {"MagicCrit", 0, 0, "MagicCrit---SMagCrit: 0 SMagCritFix: 0 TMagRes: 0 magCrit: 0"},
      {"MagicCrit", 1000, 0.6,
       "MagicCrit---SMagCrit: 1000 SMagCritFix: 0 TMagRes: 0 magCrit: 0.90909090909091"},
  };
  for (const Case& c : magCrit) {
    attrs().set(kSrc, Attr::MagCrit, c.value);
    EXPECT_DOUBLE_EQ(call(c.formula, {kSrc, kDist, kSkill})[0].number(), c.answer) << c.line;
    EXPECT_EQ(log().back(), c.line);
  }
}

// The skill's bonus enters the numerator only, at double weight, and the resistance enters the
// denominator only, at triple weight. Both formulas get the same numbers and must give the same
// 0.4, below the 0.6 cap.
TEST_F(CalcAttrTest, CriticalBonusCountsTwiceAndResistanceThrice) {
  attrs().set(kSrc, Attr::AtkCrit, 100);
  attrs().setSkill(kSrc, kSkill, SkillAttr::AtkCritFix, 50);
  attrs().set(kDist, Attr::AtkRes, 100);
  // (100 + 100) / (100 + 300 + 100)
  EXPECT_DOUBLE_EQ(call("AtkCrit", {kSrc, kDist, kSkill})[0].number(), 0.4);
  attrs().set(kSrc, Attr::MagCrit, 100);
  attrs().setSkill(kSrc, kSkill, SkillAttr::MagCritFix, 50);
  attrs().set(kDist, Attr::MagRes, 100);
  EXPECT_DOUBLE_EQ(call("MagicCrit", {kSrc, kDist, kSkill})[0].number(), 0.4);
}

// The rows fit 0.75 + hits / (40 * block), capped at 1. For 200 hits against a block of 10 that is
// 0.75 + 0.5 = 1.25, which the line shows while the answer is 1.
TEST_F(CalcAttrTest, HitChanceAgainstBlock) {
  struct HitCase {
    double hits, block, answer;
    const char* line;
  };
  const HitCase cases[] = {
      {0, 10, 0.75, "HitsFormula---SHits: 0 SHitsFix: 0 TBlock: 10 hits: 0.75"},
      {100, 10, 1, "HitsFormula---SHits: 100 SHitsFix: 0 TBlock: 10 hits: 1"},
      {200, 10, 1, "HitsFormula---SHits: 200 SHitsFix: 0 TBlock: 10 hits: 1.25"},
      // No block: always a hit, never an infinity or NaN.
      {0, 0, 1, "HitsFormula---SHits: 0 SHitsFix: 0 TBlock: 0 hits: 1"},
      {50, 0, 1, "HitsFormula---SHits: 50 SHitsFix: 0 TBlock: 0 hits: 1"},
  };
  for (const HitCase& c : cases) {
    attrs().set(kSrc, Attr::Hits, c.hits);
    attrs().set(kDist, Attr::Block, c.block);
    EXPECT_EQ(call("HitsFormula", {kSrc, kDist, kSkill})[0].number(), c.answer) << c.line;
    EXPECT_EQ(log().back(), c.line);
  }
  // The loop ends with hits 50 and block 0, so both are set again before the skill's bonus is
  // tried alone. A bonus of 40 weighs as much as 40 hits: 0.75 + 40 / 400 = 0.85.
  attrs().set(kSrc, Attr::Hits, 0);
  attrs().setSkill(kSrc, kSkill, SkillAttr::HitsFix, 40);
  attrs().set(kDist, Attr::Block, 10);
  EXPECT_DOUBLE_EQ(call("HitsFormula", {kSrc, kDist, kSkill})[0].number(), 0.85);
}

// Only a block of 0 has no quotient; a negative one is computed like a positive one, and the
// line shows the chance before the cap.
TEST_F(CalcAttrTest, NegativeBlockIsNotTakenForNoBlock) {
  struct HitCase {
    double hits, block, answer;
    const char* line;
  };
  // The same expression with a negative divisor: 50 hits against -5 give 0.75 - 0.25 = 0.5, and
  // -500 against -10 give 0.75 + 1.25 = 2, capped to 1. There is no lower bound, so 100 against -1
  // answers -1.75.
  const HitCase cases[] = {
      {0, -10, 0.75, "HitsFormula---SHits: 0 SHitsFix: 0 TBlock: -10 hits: 0.75"},
      {0, -5, 0.75, "HitsFormula---SHits: 0 SHitsFix: 0 TBlock: -5 hits: 0.75"},
      {50, -5, 0.5, "HitsFormula---SHits: 50 SHitsFix: 0 TBlock: -5 hits: 0.5"},
      {100, -1, -1.75, "HitsFormula---SHits: 100 SHitsFix: 0 TBlock: -1 hits: -1.75"},
      {-500, -10, 1, "HitsFormula---SHits: -500 SHitsFix: 0 TBlock: -10 hits: 2"},
      {0, 0, 1, "HitsFormula---SHits: 0 SHitsFix: 0 TBlock: 0 hits: 1"},
      {0, 10, 0.75, "HitsFormula---SHits: 0 SHitsFix: 0 TBlock: 10 hits: 0.75"},
  };
  for (const HitCase& c : cases) {
    attrs().set(kSrc, Attr::Hits, c.hits);
    attrs().set(kDist, Attr::Block, c.block);
    EXPECT_EQ(call("HitsFormula", {kSrc, kDist, kSkill})[0].number(), c.answer) << c.line;
    EXPECT_EQ(log().back(), c.line);
  }
}

// Health regeneration passes through unchanged. Mana is divided by 50 in the first formula and by
// 40 in the second, which also caps its answer at 10: 800 logs 20 but answers 10, and 100 gives
// 2.5.
TEST_F(CalcAttrTest, Regeneration) {
  attrs().set(kSrc, Attr::HPReply, 37.5);
  attrs().set(kSrc, Attr::MPReply, 400);
  EXPECT_DOUBLE_EQ(call("HPReplyFormula", {kSrc})[0].number(), 37.5);
  EXPECT_EQ(log().back(), "HPReplyFormula---SHPReply: 37.5 hpRep: 37.5");
  EXPECT_DOUBLE_EQ(call("MPReplyFormula", {kSrc})[0].number(), 8);
  EXPECT_EQ(log().back(), "MPReplyFormula---SMPReply: 400 mpRep: 8");
  EXPECT_DOUBLE_EQ(call("MPReplyFormula2", {kSrc})[0].number(), 10);
  // The second mana formula logs under the name of the first, so only the number tells their lines
  // apart.
  EXPECT_EQ(log().back(), "MPReplyFormula---SMPReply: 400 mpRep: 10");
  attrs().set(kSrc, Attr::MPReply, 800);
  EXPECT_DOUBLE_EQ(call("MPReplyFormula2", {kSrc})[0].number(), 10);
  EXPECT_EQ(log().back(), "MPReplyFormula---SMPReply: 800 mpRep: 20");
  attrs().set(kSrc, Attr::MPReply, 100);
  EXPECT_DOUBLE_EQ(call("MPReplyFormula2", {kSrc})[0].number(), 2.5);
}

// The empty trace shows that the formula reads no attribute and draws no roll, so calling it
// cannot shift the rolls of later formulas.
TEST_F(CalcAttrTest, BuffHurtIsZeroAndSilent) {
  ValueList r = call("BUFFHurt", {kSrc, kDist, kSkill, 10100});
  EXPECT_EQ(r[0], Value(0));
  EXPECT_TRUE(log().empty());
  EXPECT_TRUE(session.trace().lines().empty());
}

// One FinalHurt in a fresh battle of seed 3, as the host sets up its log first.
struct HeardHurt {
  // The three results of FinalHurt as plain numbers, so that runs from different sessions can be
  // compared with one equality.
  std::vector<double> answers;
  std::vector<std::string> kept;
  std::vector<std::string> told;
};
enum class Listener { Kept, Sink, Nobody };

// Each call builds a new session with the same seed and the same attributes. No rolls are queued,
// so equal answers rely on the seed giving the same draws.
HeardHurt finalHurtWith(Listener listener) {
  sim::Session session(script::allModules(), {3, false});
  session.state().load("formula/calc_attr");
  session.state().log().clear();
  HeardHurt out;
  // The listener is installed after the load and the clear, so it hears only the formula lines.
  // The line arrives as a view and is copied into a string before it is stored.
  if (listener == Listener::Sink)
    session.state().log().setSink([&out](std::string_view line) { out.told.emplace_back(line); });
  if (listener == Listener::Nobody)
    session.state().log().setKeep(0);
  session.attrs().set(kSrc, Attr::Atk, 420);
  session.attrs().set(kDist, Attr::Def, 60);
  // The fourth argument is left out here, and FinalHurt still answers its three values.
  ValueList r = session.state().call("FinalHurt", {kSrc, kDist, kSkill});
  for (std::size_t i = 0; i < r.size(); ++i)
    out.answers.push_back(r[i].number());
  out.kept = session.state().log().lines();
  return out;
}

TEST(CalcAttrListenerTest, FormulaLinesGoToTheHostsSinkAndAreNotKeptAndAnswersDoNotDependOnIt) {
  HeardHurt kept = finalHurtWith(Listener::Kept);
  // The sizes are asserted first, because the comparisons below would also pass if both runs had
  // produced nothing.
  ASSERT_EQ(kept.kept.size(), 3u);
  ASSERT_EQ(kept.answers.size(), 3u);

  HeardHurt told = finalHurtWith(Listener::Sink);
  EXPECT_EQ(told.told, kept.kept);
  EXPECT_TRUE(told.kept.empty());
  EXPECT_EQ(told.answers, kept.answers);

  HeardHurt unheard = finalHurtWith(Listener::Nobody);
  EXPECT_TRUE(unheard.kept.empty());
  EXPECT_EQ(unheard.answers, kept.answers);
}

// The two skill shares are added and divided by 10000: 12000 would be 1.2 times the maximum
// health, but the answer stops at 5000. Here the log shows the value after the cap. With 6000 +
// 1000 the result is 0.7 * 5000 = 3500.
TEST_F(CalcAttrTest, SharesOfMaxHpAndFixedDamage) {
  attrs().setSkill(kSrc, kSkill, SkillAttr::AtkPer, 6000);
  attrs().setSkill(kSrc, kSkill, SkillAttr::MagPer, 6000);
  attrs().set(kDist, Attr::MaxHp, 5000);
  EXPECT_EQ(call("FinalHurt2", {kSrc, kDist, kSkill})[0].number(), 5000);
  EXPECT_EQ(log().back(), "FinalHurt2---SAtkPer: 6000 SMagPer: 6000 maxHp: 5000 fHurt: 5000");
  attrs().setSkill(kSrc, kSkill, SkillAttr::MagPer, 1000);
  EXPECT_DOUBLE_EQ(call("FinalHurt2", {kSrc, kDist, kSkill})[0].number(), 3500);

  attrs().setSkill(kSrc, kSkill, SkillAttr::AtkFixed, 12);
  attrs().setSkill(kSrc, kSkill, SkillAttr::MagFixed, 30.5);
  EXPECT_DOUBLE_EQ(call("FinalHurt3", {kSrc, kDist, kSkill})[0].number(), 42.5);
  EXPECT_EQ(log().back(), "FinalHurt3---SAtkFixed: 12 SMagFixed: 30.5 fHurt: 42.5");
}

TEST_F(CalcAttrTest, CombatPowerAndItsAliases) {
  EXPECT_EQ(call("Combat", {kSrc})[0].number(), 0);
  EXPECT_EQ(log().back(), "Combat: 0");

  // Inputs are picked so that each term of the sum is a whole number, such as 250 / 25 = 10 for
  // Atk and 10 * 2 = 20 for Def.
  const std::pair<Attr, double> values[] = {
      {Attr::Atk, 250},   {Attr::Mag, 50},    {Attr::Def, 10},      {Attr::MagDef, 5},
      {Attr::HP, 1500},   {Attr::MP, 60},     {Attr::AtkCrit, 8},   {Attr::MagCrit, 4},
      {Attr::AtkRes, 27}, {Attr::MagRes, 54}, {Attr::Block, 30},    {Attr::Dodge, 9},
      {Attr::MPReply, 6}, {Attr::Hits, 3},    {Attr::HPReply, 1.5}, {Attr::MaxHp, 99999}};
  for (const auto& [attr, v] : values)
    attrs().set(kSrc, attr, v);
  // 10 + 2 + 20 + 10 + 100 + 10 + 4 + 2 + 10 + 20 + 2 + 3 + 2 + 5 + 5; MaxHp is not read.
  double power = call("Combat", {kSrc})[0].number();
  EXPECT_DOUBLE_EQ(power, 205);
  EXPECT_FALSE(session.trace().has("MaxHp(1) = 99999"));
  const char* order[] = {"Atk",   "Mag",     "Def",     "MagDef", "HP",
                         "MP",    "AtkCrit", "MagCrit", "AtkRes", "MagRes",
                         "Block", "Dodge",   "MPReply", "Hits",   "HPReply"};
  std::size_t at = 0;
  // Each search starts just after the previous hit, so reads in between are allowed. The "(1)" in
  // the prefix keeps Atk from matching AtkCrit, and the value after it is ignored.
  for (const char* name : order) {
    std::size_t next = std::string::npos;
    for (std::size_t i = at; i < session.trace().lines().size(); ++i) {
      if (session.trace().lines()[i].rfind(std::string(name) + "(1)", 0) == 0) {
        next = i;
        break;
      }
    }
    ASSERT_NE(next, std::string::npos) << name;
    at = next + 1;
  }
  // The aliases must give the same power and log under the name Combat, not under their own.
  for (const char* alias : {"CombatAtk", "CombatMag", "CombatDouble"}) {
    EXPECT_EQ(call(alias, {kSrc})[0].number(), power) << alias;
    EXPECT_EQ(log().back(), "Combat: " + runtime::formatNumber(power));
  }
}

TEST_F(CalcAttrTest, WithoutAReaderAFormulaAnswersNothingAndSaysWhy) {
  // A state whose host gives no reader at all.
  runtime::State bare(script::allModules());
  // Loading works without a reader; the failure comes only when a formula is called. It then
  // returns an empty list and leaves one error line, which is why the load's line is cleared
  // first.
  bare.load("formula/calc_attr");
  bare.log().clear();
  EXPECT_TRUE(bare.call("AtkHurt", {kSrc, kDist, kSkill, 0}).empty());
  ASSERT_EQ(bare.log().lines().size(), 1u);
  EXPECT_EQ(bare.log().lines()[0],
            "error in AtkHurt: calc_attr is not bound to an attribute reader");
}

}  // namespace
}  // namespace arpg::script::formula
