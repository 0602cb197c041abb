// Listing the registered levels and judging how a play of one ended.
#include "sim/level_runs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arpg::sim {
namespace {

TEST(LevelRuns, ListsTutorialsThenNumberedLevelsAndNothingElse) {
  runtime::ModuleRegistry r;
  for (const char* path :
       {"copy/copy_12001", "copy/copy_10021", "copy/copy_1003", "copy/copy_1001", "copy/copy_10101",
        "copy/copy_0", "copy/copy_00", "copy/city_1", "copy/copy_10001", "copy/copy_10020",
        "copy/copy_1000", "copy/copy_100a1", "ai_obj/ai_10021", "copy/copy_100211"}) {
    r.add(path, [](runtime::State&) {});
  }
  std::vector<std::string> names, paths;
  for (const LevelName& l : listLevels(r)) {
    names.push_back(l.name);
    paths.push_back(l.path);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"t1", "t3", "2", "10", "200"}));
  EXPECT_EQ(paths, (std::vector<std::string>{"copy/copy_1001", "copy/copy_1003", "copy/copy_10021",
                                             "copy/copy_10101", "copy/copy_12001"}));
}

TEST(LevelRuns, AWinIsExpectedOfEveryLevelAndTimeOverOfATimedOneToo) {
  struct Case {
    bool loaded, timed;
    Outcome outcome;
    bool expected;
  } cases[] = {
      {true, false, Outcome::Win, true},       {true, true, Outcome::Win, true},
      {true, true, Outcome::TimeOver, true},   {true, false, Outcome::TimeOver, false},
      {true, false, Outcome::Lose, false},     {true, true, Outcome::Lose, false},
      {true, false, Outcome::Running, false},  {true, true, Outcome::Running, false},
      {false, false, Outcome::Running, false},
  };
  for (const Case& c : cases) {
    LevelRun run;
    run.loaded = c.loaded;
    run.timed = c.timed;
    run.outcome = c.outcome;
    EXPECT_EQ(endedAsExpected(run), c.expected)
        << "loaded " << c.loaded << ", timed " << c.timed << ", " << outcomeName(c.outcome);
  }
}

}  // namespace
}  // namespace arpg::sim
