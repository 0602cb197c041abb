/*
 * Answers attribute reads and random rolls from values set beforehand, and traces each question
 * with its answer. Reads look up a row by object, or by object and skill, and give 0 when there is
 * none. Rolls take queued values in order before turning to the generator.
 */
#include "sim/attr_reader.hpp"

#include <algorithm>
#include <cmath>

namespace arpg::sim {

using runtime::Value;

void AttrReader::set(double objId, Attr attr, double value) {
  rows_.try_emplace(objId, Row{}).first->second[static_cast<std::size_t>(attr)] = value;
}

void AttrReader::setSkill(double objId, double skillId, SkillAttr attr, double value) {
  skillRows_.try_emplace({objId, skillId}, SkillRow{})
      .first->second[static_cast<std::size_t>(attr)] = value;
}

void AttrReader::queueRolls(std::initializer_list<double> rolls) {
  queued_.insert(queued_.end(), rolls.begin(), rolls.end());
}

double AttrReader::answered(std::size_t line, double value) {
  trace_.answer(line, Value(value));
  return value;
}

double AttrReader::read(std::string_view name, double objId, Attr attr) {
  std::size_t line = trace_.call(name, {Value(objId)}, false);
  auto it = rows_.find(objId);
  return answered(line, it == rows_.end() ? 0 : it->second[static_cast<std::size_t>(attr)]);
}

double AttrReader::readSkill(std::string_view name, double objId, double skillId, SkillAttr attr) {
  std::size_t line = trace_.call(name, {Value(objId), Value(skillId)}, false);
  auto it = skillRows_.find({objId, skillId});
  return answered(line, it == skillRows_.end() ? 0 : it->second[static_cast<std::size_t>(attr)]);
}

double AttrReader::GetRandomInt(double from, double to) {
  std::size_t line = trace_.call("GetRandomInt", {Value(from), Value(to)}, false);
  // Bounds may come in either order and are drawn in to whole numbers: 5.8 and 2.3 give 3 to 5.
  double lo = std::ceil(std::min(from, to));
  double hi = std::floor(std::max(from, to));
  // No whole number lies between, as with 2.2 and 2.8; the queue is left untouched.
  if (hi < lo)
    return answered(line, lo);
  if (!queued_.empty()) {
    // A queued roll is fitted to the range: 9 queued for 1 to 6 answers 6.
    double roll = std::clamp(std::round(queued_.front()), lo, hi);
    queued_.pop_front();
    return answered(line, roll);
  }
  double n = lo;
  if (hi > lo && hi - lo < 4.0e9) {
    // Both ends included.
    std::uniform_int_distribution<std::uint64_t> pick(0, static_cast<std::uint64_t>(hi - lo));
    n = lo + static_cast<double>(pick(rng_));
  }
  return answered(line, n);
}

}  // namespace arpg::sim
