/*
 * Drives the story modules in two ways and checks what they show. Some tests load a story and call
 * its `story1` function step by step, reading the host calls from the trace; others let the
 * session's player run a whole story and read the lines it collected. All go through one fixture,
 * whose session is new for each test and whose log starts empty. Stories 102 and 103 are both run
 * through the global `story1`, so which one is loaded last matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/story/story_base.hpp"
#include "sim/session.hpp"

namespace arpg::script::story {
namespace {

using runtime::Value;

struct StoryTest : ::testing::Test {
  // The log is cleared after start-up, so a test can demand that it is empty or holds exactly one
  // line.
  StoryTest() : session(script::allModules(), {1, true}) { session.state().log().clear(); }
  runtime::State& state() { return session.state(); }
  sim::StoryPlayer& player() { return session.story(); }
  // Returns copies, so a test can keep the texts of one play and compare them after the next.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const sim::ShownLine& l : session.story().lines())
      out.push_back(l.text);
    return out;
  }
  sim::Session session;
};

// Loads the base and then two stories on top, to show that they share the handle in `_Story` and
// do not bind a new one.
TEST_F(StoryTest, TheBaseBindsTheOnePlayerOnceAndSetsItsTables) {
  state().load("story/0_story");
  Value bound = state().global("_Story");
  ASSERT_TRUE(bound.isHandle());
  state().load("story/102_story");
  state().load("story/103_story");
  EXPECT_EQ(state().global("_Story"), bound);
  EXPECT_EQ(state().global("curStory"), Value("cur story function"));
  EXPECT_EQ(state().global("dialog_tm_show"), Value(3000));
  EXPECT_EQ(state().global("bubble_tm_show"), Value(2000));
  EXPECT_EQ(state().global("aside_tm_show"), Value(2000));

  runtime::TablePtr emotions = state().global("NpcBiaoQing").table();
  EXPECT_EQ(emotions->get("DK"), Value("effect1"));
  EXPECT_EQ(emotions->get("WH"), Value("effect10"));
  EXPECT_EQ(emotions->get("TQ"), Value("effect12"));
  // The count catches extra codes, which the three samples above would miss.
  EXPECT_EQ(emotions->entries().size(), 12u);

  runtime::TablePtr portraits = state().global("NpcImg").table();
  // The ids are 1 and 11 to 46, which makes 1 + 36 = 37 portraits. The checks below test both
  // edges and the gap from 2 to 10.
  EXPECT_EQ(portraits->entries().size(), 37u);
  EXPECT_FALSE(portraits->get(1).isNil());
  for (int id = 2; id <= 10; ++id)
    EXPECT_TRUE(portraits->get(id).isNil()) << id;
  EXPECT_FALSE(portraits->get(46).isNil());
  EXPECT_TRUE(portraits->get(47).isNil());

  runtime::TablePtr names = state().global("NpcName").table();
  // Entry 1 is not a name to show: the player puts the hero's name in its place, as the stories
  // below show with "Hero".
  EXPECT_EQ(names->get(1), Value("SelfName"));
  EXPECT_EQ(names->get(4), Value("Parter3"));
  EXPECT_EQ(names->length(), 4u);
}

// Calls the step function directly, without the player, so the trace holds just what one step asks
// of the host.
TEST_F(StoryTest, StepOneOpensTheBoxLaterStepsTalkAndAnyOtherStepEndsTheStory) {
  state().load("story/102_story");
  session.trace().clear();
  state().call("story1", {1});
  ASSERT_EQ(session.trace().lines().size(), 1u);
  // `rfind` with position 0 tests for a beginning. The spoken text follows the emotion and is left
  // out, so rewording a line does not break the test.
  EXPECT_EQ(session.trace().lines()[0].rfind("dialogTalkBegin(\"SelfName\", \"head_1.png\", 1, "
                                             "\"effect10\", ",
                                             0),
            0u);
  for (int step = 2; step <= 4; ++step) {
    session.trace().clear();
    state().call("story1", {step});
    ASSERT_EQ(session.trace().lines().size(), 1u) << step;
    EXPECT_EQ(session.trace().lines()[0].rfind("dialogTalk(", 0), 0u) << step;
  }
  const std::vector<std::string> ending = {"dialogTalkEnd()", "exitStory()"};
  // Story 102 has four lines, so 5 is the first step past them. The others show that the step must
  // match exactly: 2.5 is not rounded to 2, and a text or nil ends the story like any other
  // unknown step.
  for (Value step : {Value(5), Value(0), Value(6), Value(-1), Value(2.5), Value("x"), Value()}) {
    session.trace().clear();
    state().call("story1", {step});
    EXPECT_EQ(session.trace().lines(), ending) << runtime::toText(step);
  }
}

// Compares what reaches the screen, after the codes of the story file have been turned into
// picture and effect names.
TEST_F(StoryTest, TheLinesOfEachStoryHaveTheirSpeakersPortraitsSidesAndEmotions) {
  struct Expected {
    std::string speaker;
    std::string portrait;
    double side;
    std::string emotion;
  };
  ASSERT_TRUE(player().play(102));
  std::vector<Expected> story102 = {{"Hero", "head_1.png", 1, "effect10"},
                                    {"金币哥布林", "head_11.png", 1, "effect2"},
                                    {"猫妖", "head_12.png", 2, "effect2"},
                                    {"Hero", "head_1.png", 1, "effect8"}};
  // Checked before the loop, which indexes both lists by the same `i`.
  ASSERT_EQ(player().lines().size(), story102.size());
  for (std::size_t i = 0; i < story102.size(); ++i) {
    const sim::ShownLine& l = player().lines()[i];
    EXPECT_EQ(l.speaker, story102[i].speaker) << i;
    EXPECT_EQ(l.portrait, story102[i].portrait) << i;
    EXPECT_EQ(l.side, story102[i].side) << i;
    EXPECT_EQ(l.emotion, story102[i].emotion) << i;
    // The wording is left free; a line must just have some.
    EXPECT_FALSE(l.text.empty()) << i;
  }
  ASSERT_TRUE(player().play(103));
  std::vector<Expected> story103 = {
      {"Hero", "head_1.png", 1, "effect10"}, {"牛头拳师", "head_13.png", 2, "effect2"},
      {"Hero", "head_1.png", 1, "effect8"},  {"牛头拳师", "head_13.png", 2, "effect2"},
      {"Hero", "head_1.png", 1, "effect8"},  {"金币哥布林", "head_11.png", 1, "effect2"}};
  ASSERT_EQ(player().lines().size(), story103.size());
  for (std::size_t i = 0; i < story103.size(); ++i) {
    const sim::ShownLine& l = player().lines()[i];
    EXPECT_EQ(l.speaker, story103[i].speaker) << i;
    EXPECT_EQ(l.portrait, story103[i].portrait) << i;
    EXPECT_EQ(l.side, story103[i].side) << i;
    EXPECT_EQ(l.emotion, story103[i].emotion) << i;
  }
  // `play` runs the story to its end before it returns, so by now the player is idle and the box
  // is closed.
  EXPECT_FALSE(player().playing());
  EXPECT_FALSE(player().boxOpen());
}

// When 102 is played again its module has been loaded before, but `story1` was last used for 103.
// The player has to bring 102's function back, or 103's lines would be shown.
TEST_F(StoryTest, PlayingAStoryAgainAfterAnotherShowsItsOwnLines) {
  ASSERT_TRUE(player().play(102));
  std::vector<std::string> first = texts();
  ASSERT_TRUE(player().play(103));
  EXPECT_NE(texts(), first);
  ASSERT_TRUE(player().play(102));
  EXPECT_EQ(texts(), first);
  EXPECT_TRUE(state().log().lines().empty());
}

// Checks the player's whole sequence of calls, from loading the module to the step that ends the
// story.
TEST_F(StoryTest, ThePlayerStepsUntilTheStoryExits) {
  session.trace().clear();
  ASSERT_TRUE(player().play(102));
  std::vector<std::string> calls;
  for (const std::string& line : session.trace().lines()) {
    // Lines that begin with "> " are calls made into the scripts; the rest are what the scripts
    // ask of the host.
    if (line.rfind("> ", 0) == 0)
      calls.push_back(line);
  }
  // Four lines take five steps: the player goes on until the story itself calls `exitStory`, which
  // step 5 does.
  std::vector<std::string> expected = {"> load(\"story/102_story\") = true",
                                       "> copyStart()",
                                       "> story1(1)",
                                       "> story1(2)",
                                       "> story1(3)",
                                       "> story1(4)",
                                       "> story1(5)"};
  EXPECT_EQ(calls, expected);
  // Third in the trace, so the story names its step function before the player calls step 1.
  EXPECT_EQ(session.trace().lines()[2], "showStory(\"story1\")");
  EXPECT_EQ(session.trace().lines().back(), "exitStory()");
}

// Step 7 ends the story without a step 1 to open the box. Doing it twice shows that closing again
// is harmless and logs nothing.
TEST_F(StoryTest, ClosingABoxThatIsNotOpenIsTolerated) {
  state().load("story/103_story");
  state().call("story1", {7});
  state().call("story1", {7});
  EXPECT_FALSE(player().boxOpen());
  EXPECT_TRUE(state().log().lines().empty());
}

// The player turns down an id it has no story for with a line of its own, and the loader's "module
// not found" does not appear.
TEST_F(StoryTest, AnUnknownStoryIsNotPlayed) {
  EXPECT_FALSE(player().play(5));
  EXPECT_EQ(state().log().lines(), std::vector<std::string>{"no story 5"});
}

}  // namespace
}  // namespace arpg::script::story
