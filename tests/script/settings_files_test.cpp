// The settings and store channels are files of named records: a bad record is refused alone
// with one line, the sound ones are defined, and no line quotes a channel's key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/asset_root.hpp"
#include "runtime/table.hpp"
#include "script/channel_config.hpp"
#include "script/game_config.hpp"
#include "script/modules.hpp"

namespace arpg::script {
namespace {

namespace fs = std::filesystem;
using runtime::Value;

// Each record under test is set between two sound ones, "a" and "c", so it is record 2 of the list
// and indexes in the lines count from 1. A case passes only if that record costs one line and both
// neighbours come through.
TEST(SettingsFiles, ASettingWithoutExactlyOneSoundValueIsRefusedAlone) {
  struct Case {
    const char* name;
    const char* record;
    std::string line;
  } cases[] = {
      {"NoValue", R"({ name = "b" })",
       "settings/game_config.records: setting[2]: gives none of number, text, flag and texts"},
      {"TwoValues", R"({ name = "b", number = 1, text = "1" })",
       "settings/game_config.records: setting[2]: gives more than one of number, text, flag and "
       "texts"},
      {"FlagNotZeroOrOne", R"({ name = "b", flag = 2 })",
       "settings/game_config.records: setting[2].flag: 2 is out of range 0..1"},
      {"ListOfNotTexts", R"({ name = "b", texts = { "x", 3 } })",
       "settings/game_config.records: setting[2].texts[2]: is not a text"},
      {"NameNotAText", R"({ name = 5, number = 1 })",
       "settings/game_config.records: setting[2].name: is not a text"},
      {"NoName", R"({ number = 1 })", "settings/game_config.records: setting[2].name: is missing"},
      {"UnknownField", R"({ name = "b", number = 1, unit = "s" })",
       "settings/game_config.records: setting[2].unit: is not a field of setting"},
      {"NameTwice", R"({ name = "a", number = 2 })",
       "settings/game_config.records: setting[2].name: duplicate name \"a\"; the first row keeps "
       "it"},
  };
  for (const Case& c : cases) {
    content::LoadedList<NamedValue> read =
        gameConfigFile().read(std::string(R"({ { name = "a", flag = 1 }, )") + c.record +
                              ", { name = \"c\", text = \"z\" } }");
    // A refused record still leaves the read ok. This has to hold before `rows` is dereferenced
    // below.
    ASSERT_TRUE(read.ok()) << c.name;
    // The whole list is compared, so a second complaint about the same record fails the case as
    // much as a wrong text does.
    EXPECT_EQ(read.lines, std::vector<std::string>{c.line}) << c.name;
    ASSERT_EQ(read.rows->size(), 2u) << c.name;
    // `flag = 1` is defined as the boolean true, not as the number 1. In the NameTwice case this
    // also shows that the first "a" kept its value and was not overwritten by the later `number =
    // 2`.
    EXPECT_EQ((*read.rows)[0].value(), Value(true)) << c.name;
    EXPECT_EQ((*read.rows)[1].value(), Value("z")) << c.name;
  }
  // Text that breaks off is no list at all, so here the read itself fails, still with one line.
  content::LoadedList<NamedValue> notAList = gameConfigFile().read("{ name = ");
  EXPECT_FALSE(notAList.ok());
  EXPECT_EQ(notAList.lines.size(), 1u);
}

// The sound row comes first and the bad one second, and both carry a key. Because the expected
// line is compared as a whole, a reader that added "secret-a", "secret-b" or the number 123456 to
// its message would fail, even where the key itself is the bad field.
TEST(SettingsFiles, AChannelIsRefusedAloneAndItsLineQuotesNoKey) {
  struct Case {
    const char* name;
    const char* record;
    std::string line;
  } cases[] = {
      {"PlatformOutOfRange",
       R"({ name = "b", platform = 7, appId = "1", appKey = "secret-b", forum = 0, site = 0, redeem = 0 })",
       "settings/channel_config.records: channel[2].platform: 7 is out of range 0..6"},
      {"KeyNotAText",
       R"({ name = "b", platform = 1, appId = "1", appKey = 123456, forum = 0, site = 0, redeem = 0 })",
       "settings/channel_config.records: channel[2].appKey: is not a text"},
      {"SwitchMissing",
       R"({ name = "b", platform = 1, appId = "1", appKey = "secret-b", forum = 0, site = 0 })",
       "settings/channel_config.records: channel[2].redeem: is missing"},
      {"SwitchNotZeroOrOne",
       R"({ name = "b", platform = 1, appId = "1", appKey = "secret-b", forum = 0, site = 2, redeem = 0 })",
       "settings/channel_config.records: channel[2].site: 2 is out of range 0..1"},
  };
  // Every case changes one thing in the same row, so the line can be put down to that field:
  // platform 7 is just past the range 0..6, and a switch of 2 is just past 0..1.
  for (const Case& c : cases) {
    content::LoadedList<ChannelRow> read = readChannelRows(
        std::string(
            R"({ { name = "a", platform = 2, appId = "9", appKey = "secret-a", forum = 1, site = 0, redeem = 1 }, )") +
        c.record + " }");
    ASSERT_TRUE(read.ok()) << c.name;
    EXPECT_EQ(read.lines, std::vector<std::string>{c.line}) << c.name;
    // One row is left of two, and the key checked next shows that it is the sound one.
    ASSERT_EQ(read.rows->size(), 1u) << c.name;
    EXPECT_EQ((*read.rows)[0].appKey, "secret-a") << c.name;
  }
}

// Through the modules, over a root of their own: the sound records become globals, the refused
// one's does not, and each load says why once.
TEST(SettingsFiles, TheModulesDefineTheSoundRecordsOfTheirFiles) {
  // The folder is emptied before use as well as after, because a failed ASSERT returns from the
  // test early and skips the removal at the end.
  const fs::path root = fs::path(::testing::TempDir()) / "settings_root";
  fs::remove_all(root);
  fs::create_directories(root / "settings");
  // The stream is a temporary, so the file is written out and closed at the end of the statement,
  // before any module reads it.
  std::ofstream(root / "settings" / "game_config.records")
      << R"({ { name = "popTime1", number = 0.3 }, { name = "guideSwitch", flag = 3 },
              { name = "onekey_gm", texts = { "getgold 1" } } })";
  std::ofstream(root / "settings" / "channel_config.records")
      << R"({ { name = "dev_super", platform = 0, appId = "0", appKey = "0", forum = 1, site = 1, redeem = 1 } })";
  // The root holds no data tables: the start-up's own loads fail, and leave these two alone.
  runtime::State s(allModules());
  // The root has to be set before the two loads, which find their files under it.
  s.service<runtime::AssetRoot>().set(root);
  s.load("game_config");
  s.load("channel_config");
  EXPECT_TRUE(
      s.log().contains("settings/game_config.records: setting[2].flag: 3 is out of range 0..1"));
  // 0.3 is no whole number, so this also shows that fractions survive the way from file to global.
  EXPECT_EQ(s.global("popTime1"), Value(0.3));
  // A flag of 3 is neither clamped to 1 nor taken as true: the name stays undefined.
  EXPECT_TRUE(s.global("guideSwitch").isNil());
  ASSERT_TRUE(s.global("onekey_gm").isTable());
  EXPECT_EQ(s.global("onekey_gm").table()->get(1), Value("getgold 1"));
  ASSERT_TRUE(s.global("dev_super").isTable());
  // The switches stand in the file as the number 1, but the channel's global holds them as texts.
  EXPECT_EQ(s.global("dev_super").table()->get(4), Value("1"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace arpg::script
