/*
 * Answers the host's attribute queries from in-memory tables, so that combat formulas can run on
 * values a test has chosen. The overrides are thin: each hands its own name and enumerator to one
 * of two private lookups, one keyed by object and the other by object and skill. The tables, the
 * random engine and the queued rolls live as long as the reader, and values must be set before the
 * query that is to see them.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <random>
#include <string_view>
#include <utility>

#include "host/calc_attr_helper.hpp"
#include "sim/trace.hpp"

namespace arpg::sim {

// Count must stay last: it equals the number of attributes before it, 16 here, and sizes Row. A
// new attribute goes above it, and the row then grows by itself.
enum class Attr : std::uint8_t {
  Atk,
  Mag,
  Def,
  MagDef,
  HP,
  MP,
  MaxHp,
  AtkCrit,
  MagCrit,
  AtkRes,
  MagRes,
  Block,
  Dodge,
  Hits,
  HPReply,
  MPReply,
  Count
};
// Count sizes SkillRow in the same way, at 7.
enum class SkillAttr : std::uint8_t {
  AtkPer,
  MagPer,
  AtkFixed,
  MagFixed,
  AtkCritFix,
  MagCritFix,
  HitsFix,
  Count
};

// The stand-in attribute reader: answers each attribute from its own table per object (and per
// object and skill); what it was not given is 0. Random numbers come from a seeded source and
// include both ends; tests can queue the next rolls. Every read is a line of the trace.
class AttrReader final : public host::CalcAttrHelper {
 public:
  // Only a reference is kept, so the trace must outlive the reader.
  explicit AttrReader(Trace& trace) : trace_(trace) {}

  // Restarts the engine alone; table values and rolls still queued stay as they are.
  void seed(std::uint32_t seed) { rng_.seed(seed); }
  void set(double objId, Attr attr, double value);
  void setSkill(double objId, double skillId, SkillAttr attr, double value);
  // The next rolls, in order, each brought into the range it is drawn for.
  void queueRolls(std::initializer_list<double> rolls);

  // In these overrides the string and the enumerator must name the same attribute: a mismatched
  // pair still compiles, and would pair one attribute's name with another's value.
  double Atk(double objId) override { return read("Atk", objId, Attr::Atk); }
  double Mag(double objId) override { return read("Mag", objId, Attr::Mag); }
  double Def(double objId) override { return read("Def", objId, Attr::Def); }
  double MagDef(double objId) override { return read("MagDef", objId, Attr::MagDef); }
  double HP(double objId) override { return read("HP", objId, Attr::HP); }
  double MP(double objId) override { return read("MP", objId, Attr::MP); }
  double MaxHp(double objId) override { return read("MaxHp", objId, Attr::MaxHp); }
  double AtkCrit(double objId) override { return read("AtkCrit", objId, Attr::AtkCrit); }
  double MagCrit(double objId) override { return read("MagCrit", objId, Attr::MagCrit); }
  double AtkRes(double objId) override { return read("AtkRes", objId, Attr::AtkRes); }
  double MagRes(double objId) override { return read("MagRes", objId, Attr::MagRes); }
  double Block(double objId) override { return read("Block", objId, Attr::Block); }
  double Dodge(double objId) override { return read("Dodge", objId, Attr::Dodge); }
  double Hits(double objId) override { return read("Hits", objId, Attr::Hits); }
  double HPReply(double objId) override { return read("HPReply", objId, Attr::HPReply); }
  double MPReply(double objId) override { return read("MPReply", objId, Attr::MPReply); }

  double AtkPer(double objId, double skillId) override {
    return readSkill("AtkPer", objId, skillId, SkillAttr::AtkPer);
  }
  double MagPer(double objId, double skillId) override {
    return readSkill("MagPer", objId, skillId, SkillAttr::MagPer);
  }
  double AtkFixed(double objId, double skillId) override {
    return readSkill("AtkFixed", objId, skillId, SkillAttr::AtkFixed);
  }
  double MagFixed(double objId, double skillId) override {
    return readSkill("MagFixed", objId, skillId, SkillAttr::MagFixed);
  }
  double AtkCritFix(double objId, double skillId) override {
    return readSkill("AtkCritFix", objId, skillId, SkillAttr::AtkCritFix);
  }
  double MagCritFix(double objId, double skillId) override {
    return readSkill("MagCritFix", objId, skillId, SkillAttr::MagCritFix);
  }
  double HitsFix(double objId, double skillId) override {
    return readSkill("HitsFix", objId, skillId, SkillAttr::HitsFix);
  }

  double GetRandomInt(double from, double to) override;

 private:
  using Row = std::array<double, static_cast<std::size_t>(Attr::Count)>;
  using SkillRow = std::array<double, static_cast<std::size_t>(SkillAttr::Count)>;

  double read(std::string_view name, double objId, Attr attr);
  double readSkill(std::string_view name, double objId, double skillId, SkillAttr attr);
  double answered(std::size_t line, double value);

  Trace& trace_;
  // The fixed start value makes a reader that was never seeded draw the same sequence in every
  // run.
  std::mt19937 rng_{1};
  std::deque<double> queued_;
  // Keys match by exact floating-point equality, and NaN must not become one because it breaks the
  // map's ordering.
  std::map<double, Row> rows_;
  // The object comes first in the key, so (7, 3) and (8, 3) hold separate values for skill 3.
  std::map<std::pair<double, double>, SkillRow> skillRows_;
};

}  // namespace arpg::sim
