#pragma once

namespace arpg::host {

// The host's attribute reader for the combat formulas. Every reader answers a number for every
// object id (and skill id) the host passes; per-skill shares are in 1/10000.
class CalcAttrHelper {
 public:
  virtual ~CalcAttrHelper() = default;

  // --- per object ---
  virtual double Atk(double objId) = 0;
  virtual double Mag(double objId) = 0;
  virtual double Def(double objId) = 0;
  virtual double MagDef(double objId) = 0;
  virtual double HP(double objId) = 0;
  virtual double MP(double objId) = 0;
  virtual double MaxHp(double objId) = 0;
  virtual double AtkCrit(double objId) = 0;
  virtual double MagCrit(double objId) = 0;
  virtual double AtkRes(double objId) = 0;
  virtual double MagRes(double objId) = 0;
  virtual double Block(double objId) = 0;
  virtual double Dodge(double objId) = 0;
  virtual double Hits(double objId) = 0;
  virtual double HPReply(double objId) = 0;
  virtual double MPReply(double objId) = 0;

  // --- per object and skill ---
  virtual double AtkPer(double objId, double skillId) = 0;
  virtual double MagPer(double objId, double skillId) = 0;
  virtual double AtkFixed(double objId, double skillId) = 0;
  virtual double MagFixed(double objId, double skillId) = 0;
  virtual double AtkCritFix(double objId, double skillId) = 0;
  virtual double MagCritFix(double objId, double skillId) = 0;
  virtual double HitsFix(double objId, double skillId) = 0;

  // A random whole number from `from` to `to`, from the host's random source.
  virtual double GetRandomInt(double from, double to) = 0;
};

}  // namespace arpg::host
