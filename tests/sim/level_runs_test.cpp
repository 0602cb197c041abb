// Listing the registered levels and judging how a play of one ended.
#include "sim/level_runs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "script/copy/level_file.hpp"
#include "script/modules.hpp"
#include "support/linked_asset_root.hpp"

namespace arpg::sim {
namespace {

// A level is there when its file is: only the names of levels count (no leading zero, no fourth
// tutorial), in play order, and a file that fails its check is listed all the same (its play
// then says it was not loaded).
TEST(LevelRuns, ListsTheLevelsWhoseFilesAreThereTutorialsFirst) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(testing::TempDir()) / "level_runs_root";
  fs::remove_all(root);
  fs::create_directories(root / "levels");
  for (const char* file : {"200.txt", "10.txt", "2.txt", "t3.txt", "t1.txt", "0.txt", "201.txt",
                           "t4.txt", "x.txt", "02.txt", "README.md"}) {
    std::ofstream(root / "levels" / file) << "not a level\n";
  }
  sim::Session session(script::allModules(), sim::SessionOptions{1, false, root});
  std::vector<std::string> names, paths;
  for (const script::copy::LevelSlot& l : script::copy::levelsOf(session.state())) {
    names.push_back(l.name);
    paths.push_back(l.modulePath);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"t1", "t3", "2", "10", "200", "201"}));
  EXPECT_EQ(paths,
            (std::vector<std::string>{"copy/copy_1001", "copy/copy_1003", "copy/copy_10021",
                                      "copy/copy_10101", "copy/copy_12001", "copy/copy_12011"}));
  LevelRun refused = playToResult(session, "copy/copy_10021", 1, 1000);
  EXPECT_FALSE(refused.loaded);
  EXPECT_FALSE(endedAsExpected(refused));
  fs::remove_all(root);
}

// Adding a level is adding its file: a level past the last one there is listed after it, with
// the load path of its number, and plays like the others.
TEST(LevelRuns, ALevelAddedAsAFileIsListedAndPlays) {
  test::LinkedAssetRoot assets;
  assets.write("levels/201.txt",
               "{ form = \"editor\", background = \"BG_x\", monsters = { 420101 }, "
               "monsterNum = { 1, 0, 0 }, mapRight = 1100, mapTop = 320, playerX = 100, "
               "playerY = 200, waves = { { start = 1, left = 1, right = 1100, ends = \"kills\", "
               "kills = 1, spawns = { { type = 420101, index = 1, x = 300, y = 200 } } } }, "
               "win = \"kills\", winKills = 1 }");
  sim::Session session(script::allModules(), sim::SessionOptions{1, false, assets.root()});
  std::vector<script::copy::LevelSlot> levels = script::copy::levelsOf(session.state());
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.back().name, "201");
  EXPECT_EQ(levels.back().modulePath, "copy/copy_12011");
  EXPECT_EQ(levels[levels.size() - 2].name, "200");
  session.state().log().clear();
  LevelRun run = playToResult(session, levels.back().modulePath, 1, 60 * 1000);
  EXPECT_TRUE(run.loaded);
  EXPECT_EQ(run.outcome, Outcome::Win);
  EXPECT_EQ(run.kills, 1);
  EXPECT_EQ(session.state().log().lines(), std::vector<std::string>{});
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
