#include "runtime/handle_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "runtime/value.hpp"

namespace arpg::runtime {
namespace {

struct Thing {
  int id = 0;
};
struct Other {};

// Enough objects for the table to grow several times and for retired entries to leave holes in
// the middle of probe runs.
TEST(HandleTable, RetiredObjectsAnswerNoneWhileEveryOtherHandleStillFindsItsObject) {
  HandleTable table;
  const void* thing = HostHandle::tagOf<Thing>();
  std::vector<Thing> things(5000);
  std::vector<HostHandle> handles;
  for (Thing& t : things)
    handles.push_back(table.issue(&t, thing));
  for (std::size_t i = 0; i < things.size(); ++i)
    EXPECT_EQ(table.issue(&things[i], thing), handles[i]) << i;  // bound again: the same handle
  for (std::size_t i = 0; i < things.size(); i += 3)
    table.retire(&things[i], thing);
  for (std::size_t i = 0; i < things.size(); ++i) {
    void* expected = i % 3 == 0 ? nullptr : &things[i];
    ASSERT_EQ(table.resolve(handles[i].index, handles[i].generation, thing), expected) << i;
  }
  EXPECT_EQ(table.liveCount(), things.size() - (things.size() + 2) / 3);
  // Bound again after its retirement, an object gets a new handle; the old one stays dead even
  // when the slot comes back to it.
  HostHandle again = table.issue(&things[0], thing);
  EXPECT_NE(again, handles[0]);
  EXPECT_EQ(table.resolve(again.index, again.generation, thing), &things[0]);
  EXPECT_EQ(table.resolve(handles[0].index, handles[0].generation, thing), nullptr);
  // No more slots than objects were alive at once.
  EXPECT_EQ(table.slotCount(), things.size());
}

TEST(HandleTable, AHandleAnswersOnlyForTheClassItWasMadeFor) {
  HandleTable table;
  Thing t;
  HostHandle h = table.issue(&t, HostHandle::tagOf<Thing>());
  EXPECT_EQ(table.resolve(h.index, h.generation, HostHandle::tagOf<Other>()), nullptr);
  EXPECT_EQ(table.resolve(0, 0, HostHandle::tagOf<Thing>()), nullptr);
  EXPECT_EQ(table.resolve(h.index + 7, 0, HostHandle::tagOf<Thing>()), nullptr);
  table.retire(&t, HostHandle::tagOf<Other>());  // not bound as Other: ignored
  EXPECT_EQ(table.resolve(h.index, h.generation, HostHandle::tagOf<Thing>()), &t);
  EXPECT_EQ(table.issue(nullptr, HostHandle::tagOf<Thing>()), HostHandle{});
}

// A slot that reaches its last generation is retired for good. Were it to go round to
// generation 0, a handle kept since the slot's first object, 2^32 retirements earlier, would
// answer the slot's next object.
TEST(HandleTable, ASlotAtItsLastGenerationIsRetiredForGoodAndNoOldHandleAnswersTheNextObject) {
  constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();
  HandleTable table(kLast - 1);
  const void* thing = HostHandle::tagOf<Thing>();
  Thing first, second, third;
  HostHandle h1 = table.issue(&first, thing);
  table.retire(&first, thing);
  HostHandle h2 = table.issue(&second, thing);
  ASSERT_EQ(h2, (HostHandle{h1.index, kLast}));  // the slot again, at its last generation
  table.retire(&second, thing);
  HostHandle h3 = table.issue(&third, thing);
  EXPECT_EQ(table.resolve(h3.index, h3.generation, thing), &third);
  for (std::uint32_t generation : {0u, 1u, kLast - 1, kLast})
    EXPECT_EQ(table.resolve(h1.index, generation, thing), nullptr) << generation;
  table.retire(&third, thing);
  EXPECT_EQ(table.resolve(h3.index, h3.generation, thing), nullptr);
  EXPECT_EQ(table.liveCount(), 0u);
}

// The host may run states on several threads: two threads, each with objects of its own, issue,
// resolve and retire through the one table of the process at the same time, and every handle
// answers its own object until it is retired and none after.
TEST(HandleTable, TwoThreadsIssueResolveAndRetireTheirOwnObjectsAtOnce) {
  constexpr int kRounds = 300;
  constexpr std::size_t kObjects = 400;
  auto work = [](std::vector<Thing>& things, int& wrong) {
    std::vector<HostHandle> handles(things.size());
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t i = 0; i < things.size(); ++i)
        handles[i] = HostHandle::of(&things[i]);
      for (std::size_t i = 0; i < things.size(); i += 2)
        retireHostObject(&things[i]);
      for (std::size_t i = 0; i < things.size(); ++i)
        wrong += handles[i].as<Thing>() != (i % 2 == 0 ? nullptr : &things[i]);
      for (std::size_t i = 1; i < things.size(); i += 2)
        retireHostObject(&things[i]);
      for (const HostHandle& h : handles)
        wrong += h.as<Thing>() != nullptr;
    }
  };
  std::vector<Thing> mine(kObjects), theirs(kObjects);
  int wrongHere = 0, wrongThere = 0;
  std::thread there([&] { work(theirs, wrongThere); });
  work(mine, wrongHere);
  there.join();
  EXPECT_EQ(wrongHere, 0);
  EXPECT_EQ(wrongThere, 0);
}

}  // namespace
}  // namespace arpg::runtime
