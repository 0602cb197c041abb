#include "runtime/kept_handles.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "runtime/value.hpp"

namespace arpg::runtime {
namespace {

struct Bound {
  int id = 0;
};

// Kept handles answer exactly what the handle table does, whatever objects meet at one place:
// with two places nearly every bind meets another object, with 256 nearly none does.
template <std::size_t N>
void bindInTurnAndRetire() {
  KeptHandles<Bound, N> kept;
  std::vector<Bound> objects(40);
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    Bound* o = &objects[random() % objects.size()];
    if (random() % 10 == 0) {
      HostHandle before = kept.of(o);
      retireHostObject(o);
      ASSERT_EQ(before.as<Bound>(), nullptr);
      // The object bound again after its retirement (a new object at its address): a handle
      // of its own, never the retired one.
      HostHandle after = kept.of(o);
      ASSERT_NE(after, before);
      ASSERT_EQ(after.as<Bound>(), o);
      continue;
    }
    HostHandle h = kept.of(o);
    ASSERT_EQ(h, HostHandle::of(o)) << round;
    ASSERT_EQ(h.as<Bound>(), o) << round;
  }
  for (Bound& o : objects)
    retireHostObject(&o);
}

TEST(KeptHandles, AnswerWhatTheHandleTableAnswersThroughRetirementsAndSharedPlaces) {
  bindInTurnAndRetire<2>();
  bindInTurnAndRetire<256>();
}

TEST(KeptHandles, NoObjectHasNoHandle) {
  KeptHandles<Bound> kept;
  EXPECT_EQ(kept.of(nullptr), HostHandle{});
}

}  // namespace
}  // namespace arpg::runtime
