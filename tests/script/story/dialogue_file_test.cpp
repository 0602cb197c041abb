// A story is its file: the file is checked whole, a story id is a module only when its file is
// there, and a new file is a new story.
#include "script/story/dialogue.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/asset_root.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace arpg::script::story {
namespace {

namespace fs = std::filesystem;

// In the first test this is just the name that the lines begin with; the text is passed in
// directly and no such file is opened.
constexpr std::string_view kFile = "story/104.txt";

// Builds a story of two lines whose first is sound, so whatever is passed in is reported as
// `story.lines[2]`.
std::string story(std::string_view line2) {
  return R"({ lines = {
    { speaker = "SelfName", portrait = 1, side = 1, emotion = "WH", text = "a" },
    )" + std::string(line2) +
         R"(
  } })";
}

// Covers the shape of a record (missing, unknown and out-of-range fields) and also what its values
// refer to: the emotion codes and the portraits. A portrait of 5 is a proper number but falls in
// the gap between 1 and 11.
TEST(DialogueFile, ABadLineRefusesTheStoryWithOneLineThatNamesIt) {
  struct Case {
    const char* name;
    std::string text;
    std::string line;
  } cases[] = {
      {"SideOutOfRange",
       story(R"({ speaker = "x", portrait = 12, side = 3, emotion = "MM", text = "b" })"),
       "story/104.txt: story.lines[2].side: 3 is out of range 1..2"},
      {"MissingText", story(R"({ speaker = "x", portrait = 12, side = 2, emotion = "MM" })"),
       "story/104.txt: story.lines[2].text: is missing"},
      {"UnknownField",
       story(R"({ speaker = "x", portrait = 12, side = 2, emotion = "MM", text = "b", tone = 1 })"),
       "story/104.txt: story.lines[2].tone: is not a field of line"},
      {"UnknownEmotion",
       story(R"({ speaker = "x", portrait = 12, side = 2, emotion = "QQ", text = "b" })"),
       "story/104.txt: story.lines[2].emotion: \"QQ\" is not an emotion code of NpcBiaoQing"},
      {"NoPortrait",
       story(R"({ speaker = "x", portrait = 5, side = 2, emotion = "MM", text = "b" })"),
       "story/104.txt: story.lines[2].portrait: 5 has no portrait (1, 11 to 46)"},
      {"EmptySpeaker",
       story(R"({ speaker = "", portrait = 12, side = 2, emotion = "MM", text = "b" })"),
       "story/104.txt: story.lines[2].speaker: is empty"},
      {"NoLines", "{ lines = {} }", "story/104.txt: story.lines: the story has no line"},
      {"NotARecord",
       "{ lines = ", "story/104.txt: not a record: missing value at line 1, column 11"},
  };
  // A refusal gives no dialogue and one line. For NotARecord the text `{ lines = ` is ten
  // characters long, so the value is missed at column 11, just past its end.
  for (const Case& c : cases) {
    DialogueRead read = readDialogueFile(c.text, kFile);
    EXPECT_EQ(read.dialogue, nullptr) << c.name;
    EXPECT_EQ(read.line, c.line) << c.name;
  }
  // The counterpart to the cases: the same fields with sound values are accepted, so the refusals
  // come from what each case changed.
  DialogueRead sound = readDialogueFile(
      story(R"({ speaker = "猫妖", portrait = 12, side = 2, emotion = "MM", text = "b" })"), kFile);
  ASSERT_NE(sound.dialogue, nullptr) << sound.line;
  ASSERT_EQ(sound.dialogue->lines.size(), 2u);
  // The name is not ASCII and has to come through byte for byte.
  EXPECT_EQ(sound.dialogue->lines[1].speaker, "猫妖");
  EXPECT_EQ(sound.dialogue->lines[1].side, 2);
}

// An id and its module path convert both ways, so one id may have one spelling only. That is why a
// leading zero (0102) is refused. Zero itself is no story id, and neither is a number of seven
// digits.
TEST(DialogueFile, StoryIdsArePathsOfTheFamilyWrittenPlainly) {
  EXPECT_EQ(storyId("story/102_story"), 102);
  EXPECT_EQ(storyPath(103), "story/103_story");
  EXPECT_EQ(storyFile(103), "story/103.txt");
  for (const char* path : {"story/0_story", "story/0102_story", "story/_story", "story/1x_story",
                           "story/102", "copy/102_story", "story/1234567_story"})
    EXPECT_EQ(storyId(path), std::nullopt) << path;
}

// A root of its own: story 104 is there once its file is, a refused file refuses the load with
// its line, and an id without a file is a module not found.
TEST(DialogueFile, AStoryIsThereWhenItsFileIs) {
  // The folder is cleared first, so files left by an aborted run cannot make story 102 appear.
  const fs::path root = fs::path(::testing::TempDir()) / "dialogue_root";
  fs::remove_all(root);
  fs::create_directories(root / "story");
  std::ofstream(root / "story" / "104.txt")
      << story(R"({ speaker = "x", portrait = 12, side = 2, emotion = "MM", text = "b" })");
  // This record lacks four fields, but the expected log names just the first of them, the
  // portrait.
  std::ofstream(root / "story" / "105.txt") << "{ lines = { { speaker = \"x\" } } }";
  // The files are written before the session is built over their folder.
  sim::Session session(script::allModules(), sim::SessionOptions{1, false, root});
  runtime::State& state = session.state();
  // Drops what start-up logged over this nearly empty root, so the log can be compared as a whole
  // at the end.
  state.log().clear();

  EXPECT_TRUE(state.hasModule("story/104_story"));
  ASSERT_TRUE(session.story().play(104));
  ASSERT_EQ(session.story().lines().size(), 2u);
  EXPECT_EQ(session.story().lines()[1].text, "b");

  // Having the module means that the file is there, not that it is sound: story 105 is found and
  // then fails to load.
  EXPECT_TRUE(state.hasModule("story/105_story"));
  EXPECT_FALSE(state.load("story/105_story"));
  EXPECT_FALSE(state.isLoaded("story/105_story"));

  // Story 102 has no file under this root, so it is unknown here although it can be played over
  // the usual one.
  EXPECT_FALSE(state.hasModule("story/102_story"));
  EXPECT_FALSE(state.load("story/102_story"));
  // Two lines in all: asking with `hasModule` logs nothing, and neither does playing the sound
  // story 104.
  EXPECT_EQ(state.log().lines(),
            (std::vector<std::string>{
                "error loading module story/105_story: story/105.txt: story.lines[1].portrait: "
                "is missing",
                "module not found: story/102_story"}));
  fs::remove_all(root);
}

}  // namespace
}  // namespace arpg::script::story
