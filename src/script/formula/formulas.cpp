/*
 * Works out damage, critical and hit chances, replies and a combat score from attributes fetched
 * one by one from the host's reader. The physical and magical variants share hurt() and
 * critical(), which take their reader methods, factors and labels from a constant rule. A formula
 * reads first, computes next, logs its figures and then answers, so the order of its statements is
 * the order the host sees. Random rolls come from the same reader, and finalHurt, built on atkHurt
 * and magicHurt, makes the reads, draws and log lines of both.
 */
#include "script/formula/formulas.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/format.hpp"

namespace arpg::script::formula {

namespace {

// One diagnostic line, each label followed by its value, written only when the log has a
// listener: most battles run with nobody reading these lines, and their formatting would cost
// more than the formula itself.
void writeLabelled(runtime::HostLog& log,
                   std::initializer_list<std::pair<std::string_view, double>> parts) {
  // Checked before any text is built; the attribute reads have already happened by then, so a
  // silent log changes nothing the reader sees.
  if (!log.listening())
    return;
  std::string line;
  line.reserve(160);
  // Labels bring their own spaces and colons, since nothing is put between the parts.
  for (const auto& [label, value] : parts) {
    line += label;
    runtime::appendNumber(line, value);
  }
  log.write(std::move(line));
}

using Reader = host::CalcAttrHelper;

// Physical and magical damage share one form with their own readers, factors and labels:
// attack x factor x share - defence x factor + attack x roll x rollFactor + fixed / 5.
struct HurtRule {
  // Attack, share and fixed are asked of the source, the latter two for a skill as well; defence
  // is asked of the target.
  double (Reader::*attack)(double);
  double (Reader::*share)(double, double);
  double (Reader::*defence)(double);
  double (Reader::*fixed)(double, double);
  // Upper bound handed to the draw; the lower one is 1.
  double rollMax;
  double factor;
  double rollFactor;
  double floor;
  // In the order hurt() logs them: attack, share, defence, fixed, roll, damage.
  std::array<std::string_view, 6> labels;
};

// With attack 1000, share 10000, defence 500, fixed 50 and a roll of 10 this gives 600 - 300 + 10
// + 10 = 320.
constexpr HurtRule kPhysical{
    &Reader::Atk,
    &Reader::AtkPer,
    &Reader::Def,
    &Reader::AtkFixed,
    33,
    0.6,
    0.001,
    kMinAtkHurt,
    {"AtkHurt---SAtk: ", " SAtkPer: ", " TDef: ", " SAtkFixed: ", " randBt: ", " atkHurt: "}};
// The same inputs give 650 - 325 + 1 + 10 = 336. The roll ranges wider than the physical one but
// weighs less: at most 55 x 0.0001 = 0.55% of the attack, against 33 x 0.001 = 3.3%.
constexpr HurtRule kMagical{
    &Reader::Mag,
    &Reader::MagPer,
    &Reader::MagDef,
    &Reader::MagFixed,
    55,
    0.65,
    0.0001,
    kMinMagicHurt,
    {"MagicHurt---SMag: ", " SMagPer: ", " TMagDef: ", " SMagFixed: ", " randBt: ", " magHurt: "}};

// Critical chances: (crit + bonus x 2) / (crit + resistance x 3 + 100), capped.
struct CritRule {
  // As in HurtRule, the resistance is the target's, while crit and bonus belong to the source.
  double (Reader::*crit)(double);
  double (Reader::*bonus)(double, double);
  double (Reader::*resistance)(double);
  std::array<std::string_view, 4> labels;
};

constexpr CritRule kAtkCrit{&Reader::AtkCrit,
                            &Reader::AtkCritFix,
                            &Reader::AtkRes,
                            {"AtkCrit---SAtkCrit: ", " SAtkCritFix: ", " TAtkRes: ", " atkCrit:"}};
constexpr CritRule kMagicCrit{
    &Reader::MagCrit,
    &Reader::MagCritFix,
    &Reader::MagRes,
    {"MagicCrit---SMagCrit: ", " SMagCritFix: ", " TMagRes: ", " magCrit: "}};

Hurt hurt(Reader& reader, runtime::HostLog& log, const HurtRule& rule, double srcId, double distId,
          double skillId) {
  // One read after the other: the order of the reads is part of the contract.
  double attack = (reader.*rule.attack)(srcId);
  // Counted in ten-thousandths: 10000 leaves the attack term whole, 5000 halves it.
  double share = (reader.*rule.share)(srcId, skillId);
  double defence = (reader.*rule.defence)(distId);
  double fixed = (reader.*rule.fixed)(srcId, skillId);
  double r = reader.GetRandomInt(1, rule.rollMax);
  // The share scales the first term only. A share of 0 with attack 1000, defence 500, fixed 50 and
  // a roll of 10 gives 0 - 300 + 10 + 10 = -280, which the floor then lifts.
  double damage = attack * rule.factor * (share / 10000) - defence * rule.factor +
                  attack * r * rule.rollFactor + fixed / 5;
  const auto& l = rule.labels;
  // Logs the damage before the floor, so the line may show -280 where the physical answer is 3.
  writeLabelled(
      log,
      {{l[0], attack}, {l[1], share}, {l[2], defence}, {l[3], fixed}, {l[4], r}, {l[5], damage}});
  // The roll goes back unscaled, because finalHurt logs it and hands it on to its own caller.
  return Hurt{std::max(damage, rule.floor), r};
}

double critical(Reader& reader, runtime::HostLog& log, const CritRule& rule, double srcId,
                double distId, double skillId) {
  double crit = (reader.*rule.crit)(srcId);
  double bonus = (reader.*rule.bonus)(srcId, skillId);
  double resistance = (reader.*rule.resistance)(distId);
  // Crit 50, bonus 10 and resistance 50 give 70 / 300, about 0.23. The 100 keeps the divisor from
  // being 0 when crit and resistance both are. Crit stands above and below the line, so raising it
  // brings less and less.
  double chance = (crit + bonus * 2) / (crit + resistance * 3 + 100);
  const auto& l = rule.labels;
  writeLabelled(log, {{l[0], crit}, {l[1], bonus}, {l[2], resistance}, {l[3], chance}});
  // The log has the chance before the cap: crit 400 with no bonus or resistance logs 0.8 and
  // answers 0.6.
  return std::min(chance, kMaxCrit);
}

}  // namespace

Hurt Formulas::atkHurt(double srcId, double distId, double skillId) {
  return hurt(reader_, log_, kPhysical, srcId, distId, skillId);
}

Hurt Formulas::magicHurt(double srcId, double distId, double skillId) {
  return hurt(reader_, log_, kMagical, srcId, distId, skillId);
}

double Formulas::atkCrit(double srcId, double distId, double skillId) {
  return critical(reader_, log_, kAtkCrit, srcId, distId, skillId);
}

double Formulas::magicCrit(double srcId, double distId, double skillId) {
  return critical(reader_, log_, kMagicCrit, srcId, distId, skillId);
}

// With hits 40, no fix and a block of 10 the chance is 340 / 400 = 0.85. For a growing positive
// block it nears 30 / 40 = 0.75, so block alone does not push it towards 0.
double Formulas::hits(double srcId, double distId, double skillId) {
  double hits = reader_.Hits(srcId);
  double fix = reader_.HitsFix(srcId, skillId);
  double block = reader_.Block(distId);
  // Only a block of 0 leaves the quotient infinite or undefined: such a target cannot turn a hit
  // aside. A negative block is a value like any other.
  double chance = block != 0 ? (hits + fix + block * 30) / (block * 40) : kMaxHits;
  writeLabelled(log_, {{"HitsFormula---SHits: ", hits},
                       {" SHitsFix: ", fix},
                       {" TBlock: ", block},
                       {" hits: ", chance}});
  return std::min(chance, kMaxHits);
}

double Formulas::hpReply(double srcId) {
  double reply = reader_.HPReply(srcId);
  // Equals the attribute itself, apart from floating-point rounding.
  double value = 100 * reply * 0.01;
  writeLabelled(log_, {{"HPReplyFormula---SHPReply: ", reply}, {" hpRep: ", value}});
  return value;
}

double Formulas::mpReply(double srcId) {
  double reply = reader_.MPReply(srcId);
  // A reply of 200 gives 4; unlike mpReply2, no cap follows.
  double value = reply / 50;
  writeLabelled(log_, {{"MPReplyFormula---SMPReply: ", reply}, {" mpRep: ", value}});
  return value;
}

double Formulas::mpReply2(double srcId) {
  double reply = reader_.MPReply(srcId);
  double value = reply / 40;
  writeLabelled(log_, {{"MPReplyFormula---SMPReply: ", reply}, {" mpRep: ", value}});
  // A reply of 200 gives 5, while 500 gives 12.5, which is logged as such and answered as 10.
  return std::min(value, kMaxMpReply2);
}

// Both parts arrive with their own floor applied, so a weak physical hit never eats into the
// magical one, and two floored hits still total 3 + 2 = 5.
FinalHurtResult Formulas::finalHurt(double srcId, double distId, double skillId) {
  // The physical roll is drawn before the magical one.
  Hurt atk = atkHurt(srcId, distId, skillId);
  Hurt mag = magicHurt(srcId, distId, skillId);
  double buf = buffHurt();
  double total = atk.damage + mag.damage + buf;
  writeLabelled(log_, {{"FinalHurt---atkHurt: ", atk.damage},
                       {" magHurt: ", mag.damage},
                       {" bufHurt: ", buf},
                       {" fHurt: ", total},
                       {" atkRand: ", atk.roll},
                       {" magRand: ", mag.roll}});
  return FinalHurtResult{total, atk.roll, mag.roll};
}

double Formulas::finalHurt2(double srcId, double distId, double skillId) {
  double atkPer = reader_.AtkPer(srcId, skillId);
  double magPer = reader_.MagPer(srcId, skillId);
  double maxHp = reader_.MaxHp(distId);
  // The two shares are added before the cap: 2000 and 1000 make 0.3, or 1500 of 5000 max HP, while
  // 6000 and 7000 make 1.3 and are cut to 1, the whole of it. Defence and rolls play no part.
  double share = std::min(atkPer / 10000 + magPer / 10000, kMaxHurtShare);
  double hurt = maxHp * share;
  writeLabelled(log_, {{"FinalHurt2---SAtkPer: ", atkPer},
                       {" SMagPer: ", magPer},
                       {" maxHp: ", maxHp},
                       {" fHurt: ", hurt}});
  return hurt;
}

double Formulas::finalHurt3(double srcId, double skillId) {
  double atkFixed = reader_.AtkFixed(srcId, skillId);
  double magFixed = reader_.MagFixed(srcId, skillId);
  // Both fixed values count in full here, whereas hurt() adds only a fifth of its own.
  double hurt = atkFixed + magFixed;
  writeLabelled(
      log_,
      {{"FinalHurt3---SAtkFixed: ", atkFixed}, {" SMagFixed: ", magFixed}, {" fHurt: ", hurt}});
  return hurt;
}

double Formulas::combat(double srcId) {
  host::CalcAttrHelper& r = reader_;
  // Read one by one, in this order: the reader may trace or count its reads.
  double atk = r.Atk(srcId);
  double mag = r.Mag(srcId);
  double def = r.Def(srcId);
  double magDef = r.MagDef(srcId);
  double hp = r.HP(srcId);
  double mp = r.MP(srcId);
  double atkCrit = r.AtkCrit(srcId);
  double magCrit = r.MagCrit(srcId);
  double atkRes = r.AtkRes(srcId);
  double magRes = r.MagRes(srcId);
  double block = r.Block(srcId);
  double dodge = r.Dodge(srcId);
  double mpReply = r.MPReply(srcId);
  double hits = r.Hits(srcId);
  double hpReply = r.HPReply(srcId);
  // A weighted sum in which a smaller divisor means more weight: one point of defence adds 2,
  // while it takes 25 of attack to add 1. Attack 250, defence 100 and HP 1500 with the rest at 0
  // score 10 + 200 + 100 = 310.
  double power = atk / 25 + mag / 25 + def / 0.5 + magDef / 0.5 + hp / 15 + mp / 6 + atkCrit / 2 +
                 magCrit / 2 + atkRes / 2.7 + magRes / 2.7 + block / 15 + dodge / 3 + mpReply / 3 +
                 hits / 0.6 + hpReply / 0.3;
  // Only the score is logged, not the fifteen attributes behind it.
  writeLabelled(log_, {{"Combat: ", power}});
  return power;
}

}  // namespace arpg::script::formula
