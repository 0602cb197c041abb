/*
 * Checks that attributes are looked up by object, or by object and skill together, that random
 * integers repeat for a given seed and include both ends of their range, and that queued rolls are
 * served before any drawn ones.
 */
#include "sim/attr_reader.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace arpg::sim {
namespace {

TEST(AttrReaderTest, AnswersPerObjectAndPerObjectAndSkill) {
  Trace trace;
  AttrReader reader(trace);
  reader.set(1, Attr::Atk, 120);
  reader.set(2, Attr::Atk, 80);
  reader.setSkill(1, 7, SkillAttr::AtkPer, 9000);
  reader.setSkill(1, 8, SkillAttr::AtkPer, 4000);
  EXPECT_EQ(reader.Atk(1), 120);
  EXPECT_EQ(reader.Atk(2), 80);
  EXPECT_EQ(reader.Atk(3), 0);
  EXPECT_EQ(reader.Mag(1), 0);
  EXPECT_EQ(reader.AtkPer(1, 7), 9000);
  EXPECT_EQ(reader.AtkPer(1, 8), 4000);
  EXPECT_EQ(reader.AtkPer(2, 7), 0);
  EXPECT_EQ(reader.MagPer(1, 7), 0);
}

TEST(AttrReaderTest, RandomNumbersIncludeBothEndsAndFollowTheSeed) {
  Trace trace;
  AttrReader one(trace), two(trace);
  one.seed(42);
  two.seed(42);
  std::set<double> seen;
  std::vector<double> a, b;
  for (int i = 0; i < 400; ++i) {
    double r = one.GetRandomInt(1, 3);
    seen.insert(r);
    a.push_back(r);
    b.push_back(two.GetRandomInt(1, 3));
  }
  EXPECT_EQ(seen, (std::set<double>{1, 2, 3}));
  EXPECT_EQ(a, b);
  EXPECT_EQ(one.GetRandomInt(5, 5), 5);
}

TEST(AttrReaderTest, QueuedRollsComeFirstWithinTheirRange) {
  Trace trace;
  trace.enable(true);
  AttrReader reader(trace);
  // The rolls are taken in order, each clamped to the range of the call that takes it: 99 in 1..55
  // gives 55, and -4 in 1..33 gives 1. The fourth call finds the queue empty, so only its bounds
  // can be checked.
  reader.queueRolls({10, 99, -4});
  EXPECT_EQ(reader.GetRandomInt(1, 33), 10);
  EXPECT_EQ(reader.GetRandomInt(1, 55), 55);
  EXPECT_EQ(reader.GetRandomInt(1, 33), 1);
  double drawn = reader.GetRandomInt(1, 33);
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 33);
  EXPECT_EQ(trace.lines()[0], "GetRandomInt(1, 33) = 10");
}

}  // namespace
}  // namespace arpg::sim
