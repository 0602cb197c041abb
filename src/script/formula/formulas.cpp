#include "script/formula/formulas.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/format.hpp"

namespace arpg::script::formula {

namespace {

// One diagnostic line: each label followed by its value.
std::string labelled(std::initializer_list<std::pair<std::string_view, double>> parts) {
  std::string line;
  for (const auto& [label, value] : parts) {
    line += label;
    line += runtime::formatNumber(value);
  }
  return line;
}

}  // namespace

Hurt Formulas::atkHurt(double srcId, double distId, double skillId) {
  double atk = reader_.Atk(srcId);
  double atkPer = reader_.AtkPer(srcId, skillId);
  double def = reader_.Def(distId);
  double atkFixed = reader_.AtkFixed(srcId, skillId);
  double r = reader_.GetRandomInt(1, 33);
  double damage = atk * 0.6 * (atkPer / 10000) - def * 0.6 + atk * r * 0.001 + atkFixed / 5;
  log_.write(labelled({{"AtkHurt---SAtk: ", atk},
                       {" SAtkPer: ", atkPer},
                       {" TDef: ", def},
                       {" SAtkFixed: ", atkFixed},
                       {" randBt: ", r},
                       {" atkHurt: ", damage}}));
  return Hurt{std::max(damage, kMinAtkHurt), r};
}

Hurt Formulas::magicHurt(double srcId, double distId, double skillId) {
  double mag = reader_.Mag(srcId);
  double magPer = reader_.MagPer(srcId, skillId);
  double magDef = reader_.MagDef(distId);
  double magFixed = reader_.MagFixed(srcId, skillId);
  double r = reader_.GetRandomInt(1, 55);
  double damage = mag * 0.65 * (magPer / 10000) - magDef * 0.65 + mag * r * 0.0001 + magFixed / 5;
  log_.write(labelled({{"MagicHurt---SMag: ", mag},
                       {" SMagPer: ", magPer},
                       {" TMagDef: ", magDef},
                       {" SMagFixed: ", magFixed},
                       {" randBt: ", r},
                       {" magHurt: ", damage}}));
  return Hurt{std::max(damage, kMinMagicHurt), r};
}

double Formulas::atkCrit(double srcId, double distId, double skillId) {
  double crit = reader_.AtkCrit(srcId);
  double fix = reader_.AtkCritFix(srcId, skillId);
  double res = reader_.AtkRes(distId);
  double chance = (crit + fix * 2) / (crit + res * 3 + 100);
  log_.write(labelled({{"AtkCrit---SAtkCrit: ", crit},
                       {" SAtkCritFix: ", fix},
                       {" TAtkRes: ", res},
                       {" atkCrit:", chance}}));
  return std::min(chance, kMaxCrit);
}

double Formulas::magicCrit(double srcId, double distId, double skillId) {
  double crit = reader_.MagCrit(srcId);
  double fix = reader_.MagCritFix(srcId, skillId);
  double res = reader_.MagRes(distId);
  double chance = (crit + fix * 2) / (crit + res * 3 + 100);
  log_.write(labelled({{"MagicCrit---SMagCrit: ", crit},
                       {" SMagCritFix: ", fix},
                       {" TMagRes: ", res},
                       {" magCrit: ", chance}}));
  return std::min(chance, kMaxCrit);
}

double Formulas::hits(double srcId, double distId, double skillId) {
  double hits = reader_.Hits(srcId);
  double fix = reader_.HitsFix(srcId, skillId);
  double block = reader_.Block(distId);
  // A target without block cannot turn a hit aside; the quotient would be infinite or undefined.
  double chance = block > 0 ? (hits + fix + block * 30) / (block * 40) : kMaxHits;
  log_.write(labelled({{"HitsFormula---SHits: ", hits},
                       {" SHitsFix: ", fix},
                       {" TBlock: ", block},
                       {" hits: ", chance}}));
  return std::min(chance, kMaxHits);
}

double Formulas::hpReply(double srcId) {
  double reply = reader_.HPReply(srcId);
  double value = 100 * reply * 0.01;
  log_.write(labelled({{"HPReplyFormula---SHPReply: ", reply}, {" hpRep: ", value}}));
  return value;
}

double Formulas::mpReply(double srcId) {
  double reply = reader_.MPReply(srcId);
  double value = reply / 50;
  log_.write(labelled({{"MPReplyFormula---SMPReply: ", reply}, {" mpRep: ", value}}));
  return value;
}

double Formulas::mpReply2(double srcId) {
  double reply = reader_.MPReply(srcId);
  double value = reply / 40;
  log_.write(labelled({{"MPReplyFormula---SMPReply: ", reply}, {" mpRep: ", value}}));
  return std::min(value, kMaxMpReply2);
}

FinalHurtResult Formulas::finalHurt(double srcId, double distId, double skillId) {
  // The physical roll is drawn before the magical one.
  Hurt atk = atkHurt(srcId, distId, skillId);
  Hurt mag = magicHurt(srcId, distId, skillId);
  double buf = buffHurt();
  double total = atk.damage + mag.damage + buf;
  log_.write(labelled({{"FinalHurt---atkHurt: ", atk.damage},
                       {" magHurt: ", mag.damage},
                       {" bufHurt: ", buf},
                       {" fHurt: ", total},
                       {" atkRand: ", atk.roll},
                       {" magRand: ", mag.roll}}));
  return FinalHurtResult{total, atk.roll, mag.roll};
}

double Formulas::finalHurt2(double srcId, double distId, double skillId) {
  double atkPer = reader_.AtkPer(srcId, skillId);
  double magPer = reader_.MagPer(srcId, skillId);
  double maxHp = reader_.MaxHp(distId);
  double share = std::min(atkPer / 10000 + magPer / 10000, kMaxHurtShare);
  double hurt = maxHp * share;
  log_.write(labelled({{"FinalHurt2---SAtkPer: ", atkPer},
                       {" SMagPer: ", magPer},
                       {" maxHp: ", maxHp},
                       {" fHurt: ", hurt}}));
  return hurt;
}

double Formulas::finalHurt3(double srcId, double skillId) {
  double atkFixed = reader_.AtkFixed(srcId, skillId);
  double magFixed = reader_.MagFixed(srcId, skillId);
  double hurt = atkFixed + magFixed;
  log_.write(labelled(
      {{"FinalHurt3---SAtkFixed: ", atkFixed}, {" SMagFixed: ", magFixed}, {" fHurt: ", hurt}}));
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
  double power = atk / 25 + mag / 25 + def / 0.5 + magDef / 0.5 + hp / 15 + mp / 6 + atkCrit / 2 +
                 magCrit / 2 + atkRes / 2.7 + magRes / 2.7 + block / 15 + dodge / 3 + mpReply / 3 +
                 hits / 0.6 + hpReply / 0.3;
  log_.write(labelled({{"Combat: ", power}}));
  return power;
}

}  // namespace arpg::script::formula
