/*
 * Checks the script's geometry functions by calling them by name on a test session: interpolation,
 * quadratic curves, their per-key variants on tables, and rectangle tests. Rectangles are passed
 * as top, bottom, left, right with y growing upwards. The fixture reduces a call to its first
 * result, as a number or a truth value, and tests that need the whole result list or a table call
 * the state directly.
 */
#include <gtest/gtest.h>

#include "runtime/table.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::Table;
using runtime::Value;

struct Geometry : ::testing::Test {
  double num(const char* f, std::initializer_list<Value> a) {
    return t.state().call(f, a).first().number();
  }
  bool yes(const char* f, std::initializer_list<Value> a) {
    return t.state().call(f, a).first().truthy();
  }
  TestSession t;
};

// The curve's first and third numbers are its ends, reached at 0 and 1; the second only pulls it.
// At 0.5 between ends 0 and 0 with a control of 10, the value is 2 * 0.5 * 0.5 * 10 = 5.
TEST_F(Geometry, InterpolationAndCurves) {
  EXPECT_EQ(num("interpolate", {10, 20, 0.25}), 12.5);
  EXPECT_EQ(num("interpolate", {10, 20, 1.5}), 25);  // extrapolates
  EXPECT_EQ(num("interpolate", {10, 20, -1}), 0);
  EXPECT_EQ(num("uninterpolate", {10, 20, 10}), 0);
  EXPECT_EQ(num("uninterpolate", {10, 20, 15}), 0.5);
  EXPECT_EQ(num("uninterpolate", {5, 5, 9}), 0);  // no ratio between equal ends
  EXPECT_EQ(num("getBezierNumber", {3, 8, 5, 0}), 3);
  EXPECT_EQ(num("getBezierNumber", {3, 8, 5, 1}), 5);
  EXPECT_EQ(num("getBezierNumber", {0, 10, 0, 0.5}), 5);
}

TEST_F(Geometry, PerKeyHelpersMakeANewRecordOfTheGivenKeys) {
  auto a = Table::make(), b = Table::make(), c = Table::make();
  a->set("x", 0), a->set("y", 10), a->set("z", 1);
  b->set("x", 100), b->set("y", 20);
  c->set("x", 0), c->set("y", 10);
  auto r = t.state().call("interpolateKeys", {a, b, 0.5, "x", "y"}).first().table();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->get("x").number(), 50);
  EXPECT_EQ(r->get("y").number(), 15);
  // The key z was not asked for, so it must not be copied over from the first table.
  EXPECT_TRUE(r->get("z").isNil());
  auto q = t.state().call("getBezierNumberKeys", {a, b, c, 0.5, "x"}).first().table();
  EXPECT_EQ(q->get("x").number(), 50);
}

TEST_F(Geometry, RectanglesShareNoAreaAlongAnEdge) {
  // top, bottom, left, right
  EXPECT_TRUE(t.state().call("getRectIntersection", {10, 0, 0, 10, 10, 0, 10, 20}).empty());
  EXPECT_TRUE(t.state().call("getRectIntersection", {10, 0, 0, 10, 20, 10, 0, 10}).empty());
  EXPECT_FALSE(yes("getRectIntersects", {10, 0, 0, 10, 10, 0, 10, 20}));
  // The overlap takes the lower top, the higher bottom, the larger left and the smaller right: 10,
  // 5, 5, 10.
  auto r = t.state().call("getRectIntersection", {10, 0, 0, 10, 15, 5, 5, 15}).first().table();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->get("t").number(), 10);
  EXPECT_EQ(r->get("b").number(), 5);
  EXPECT_EQ(r->get("l").number(), 5);
  EXPECT_EQ(r->get("r").number(), 10);
  EXPECT_TRUE(yes("getRectIntersects", {10, 0, 0, 10, 15, 5, 5, 15}));
}

// Half-open edges let rectangles that touch share no point: x = 0 is inside, x = 10 is not.
TEST_F(Geometry, ContainsCountsLeftAndBottomEdgesInsideOnly) {
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {5, 5, true}, {10, 5, false}, {5, 10, false}, {-1, 5, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(yes("getRectContains", {10, 0, 0, 10, c.x, c.y}), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace arpg::test
