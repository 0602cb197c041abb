#include "script/module/pages/blueprint_exchange.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace arpg::script::module {
namespace {

std::map<int, long long> unitsByItem(const BlueprintExchange& e) {
  std::map<int, long long> units;
  for (const auto* side : {&e.candidates(), &e.chosen()}) {
    for (const BlueprintStack& s : *side)
      units[s.itemId] += s.count;
  }
  return units;
}

// Whatever the player does, units are only moved: every item keeps what was owned, no entry is
// empty or doubled, the total stays within Pay, and a chosen entry keeps the bag position of the
// stack it came from.
TEST(BlueprintExchange, RandomChoosingAndUnchoosingOnlyMovesUnits) {
  std::mt19937 random(17);
  for (int round = 0; round < 200; ++round) {
    std::vector<BlueprintStack> owned;
    const int kinds = static_cast<int>(random() % 5);
    for (int k = 0; k < kinds; ++k)
      owned.push_back(
          BlueprintStack{100 + k, 1 + static_cast<long long>(random() % 12), 10 + k, {}});
    const long long pay = 1 + static_cast<long long>(random() % 25);
    BlueprintExchange e(owned, pay);
    const std::map<int, long long> start = unitsByItem(e);
    for (int step = 0; step < 60; ++step) {
      const unsigned op = random() % 5;
      if (op < 2 && !e.candidates().empty() && !e.complete()) {
        const std::size_t i = random() % e.candidates().size();
        e.addChosen(i);
        e.takeCandidate(i);
      } else if (op < 4 && !e.chosen().empty()) {
        const std::size_t k = random() % e.chosen().size();
        e.addCandidate(k);
        e.takeChosen(k);
      } else {
        e.oneKey();
      }
      const std::string where = "round " + std::to_string(round) + " step " + std::to_string(step);
      ASSERT_EQ(unitsByItem(e), start) << where;
      ASSERT_LE(e.chosenTotal(), pay) << where;
      for (const auto* side : {&e.candidates(), &e.chosen()}) {
        std::set<int> seen;
        for (const BlueprintStack& s : *side) {
          ASSERT_GT(s.count, 0) << where;
          ASSERT_TRUE(seen.insert(s.itemId).second) << where;
          ASSERT_EQ(s.pos, 10 + (s.itemId - 100)) << where;
        }
      }
    }
  }
}

TEST(BlueprintExchange, EachStepSaysWhetherItsListGainedOrLostAnEntry) {
  BlueprintExchange e({BlueprintStack{1, 2, 5, {}}}, 10);
  EXPECT_TRUE(e.addChosen(0));       // a new chosen entry
  EXPECT_FALSE(e.takeCandidate(0));  // 1 left
  EXPECT_FALSE(e.addChosen(0));      // the chosen entry goes up
  EXPECT_TRUE(e.takeCandidate(0));   // the candidate leaves
  EXPECT_TRUE(e.candidates().empty());
  EXPECT_TRUE(e.addCandidate(0));  // back as a new candidate
  EXPECT_FALSE(e.takeChosen(0));
  EXPECT_EQ(e.exchangeText(7), "7,5:1;");
  // Out of range is no move at all.
  EXPECT_FALSE(e.addChosen(3));
  EXPECT_FALSE(e.takeChosen(3));
  EXPECT_EQ(e.chosenTotal(), 1);
}

}  // namespace
}  // namespace arpg::script::module
