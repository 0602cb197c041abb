#pragma once

#include "host/calc_attr_helper.hpp"
#include "runtime/host_log.hpp"

namespace arpg::script::formula {

// The combat formulas over the host's attribute reader. Each reads its attributes in a fixed
// order, writes one labelled line to the log and answers; none keeps state.

struct Hurt {
  double damage = 0;
  double roll = 0;
};

struct FinalHurtResult {
  double total = 0;
  double atkRoll = 0;
  double magRoll = 0;
};

// Floors and caps of the answers.
inline constexpr double kMinAtkHurt = 3;
inline constexpr double kMinMagicHurt = 2;
inline constexpr double kMaxCrit = 0.6;
inline constexpr double kMaxHits = 1;
inline constexpr double kMaxHurtShare = 1;
inline constexpr double kMaxMpReply2 = 10;

class Formulas {
 public:
  Formulas(host::CalcAttrHelper& reader, runtime::HostLog& log) : reader_(reader), log_(log) {}

  Hurt atkHurt(double srcId, double distId, double skillId);
  Hurt magicHurt(double srcId, double distId, double skillId);
  double atkCrit(double srcId, double distId, double skillId);
  double magicCrit(double srcId, double distId, double skillId);
  double hits(double srcId, double distId, double skillId);
  double hpReply(double srcId);
  double mpReply(double srcId);
  double mpReply2(double srcId);
  double buffHurt() const { return 0; }
  FinalHurtResult finalHurt(double srcId, double distId, double skillId);
  double finalHurt2(double srcId, double distId, double skillId);
  double finalHurt3(double srcId, double skillId);
  double combat(double srcId);

 private:
  host::CalcAttrHelper& reader_;
  runtime::HostLog& log_;
};

}  // namespace arpg::script::formula
