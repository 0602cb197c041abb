/*
 * Walks the asset folder and matches each file by folder, extension or exact relative path to the
 * loader that reads it; a file that no branch claims is a failure. The branches that load into the
 * fresh runtime::State end at one shared check that its log is empty. The layout and session
 * branches leave with `continue` before it, layouts after checking the log of a sim::Session of
 * their own. A new kind of asset needs a branch here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/background_rows.hpp"
#include "engine/director.hpp"
#include "engine/layout_loader.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/state.hpp"
#include "script/ai_obj/ai_skill.hpp"
#include "script/channel_config.hpp"
#include "script/config/data_tables.hpp"
#include "script/config/table_results.hpp"
#include "script/copy/level_file.hpp"
#include "script/copy/scene_file.hpp"
#include "script/copy/template_rows.hpp"
#include "script/game_config.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "script/story/dialogue.hpp"
#include "script/utils/wordtext.hpp"
#include "sim/monster_data.hpp"
#include "sim/session.hpp"

namespace arpg {
namespace {

// Every file that ships under assets/ is read by the loader of its kind, and none of them gives a
// single host-log line: a row refused, a field misspelt or a layout fault shows here first.
TEST(Assets, EveryFileUnderTheAssetsLoadsWithNoLogLine) {
  const std::filesystem::path root = ARPG_TEST_ASSETS;
  std::size_t checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md")
      continue;
    // Written with forward slashes on any platform, since it is compared as text with the file
    // names the loaders give.
    const std::string rel = entry.path().lexically_relative(root).generic_string();
    // For a file directly under the root find() gives npos, and `folder` becomes the whole file
    // name.
    const std::string folder = rel.substr(0, rel.find('/'));
    const std::string stem = entry.path().stem().string();
    // A new state for each file keeps the log lines and loaded modules of one file out of the
    // checks of the next. Its asset root is set before anything loads.
    runtime::State state(script::allModules());
    state.service<runtime::AssetRoot>().set(root);
    if (folder == "config" && entry.path().extension() == ".records") {
      // Null means that the stem names no table. The assertion is fatal because the lines after it
      // use the pointer, so the remaining files are then not visited.
      const script::config::TableForm* table = script::config::dataTable(stem);
      ASSERT_NE(table, nullptr) << rel << " is the file of no data table";
      EXPECT_EQ(table->file(), rel);
      EXPECT_TRUE(state.load(table->module())) << rel;
      EXPECT_TRUE(script::config::tableResults(state).find(table->module())) << rel;
    } else if (rel == script::ai_obj::kMonsterSkillFile || rel == script::ai_obj::kSkillFile) {
      EXPECT_TRUE(state.load("ai_obj/ai_skill")) << rel;
      EXPECT_TRUE(script::ai_obj::monsterSkills(state, 400101)) << rel;
      EXPECT_TRUE(script::ai_obj::skillRow(state, 21401601)) << rel;
    } else if (rel == sim::kMonsterFile) {
      // ok() is tested first, so the rows pointer is not followed after a failed read.
      const sim::MonsterRows& rows = sim::monsterRows(state);
      EXPECT_TRUE(rows.ok() && rows.rows->size() > 0) << rel;
    } else if (rel == content::kBackgroundFile) {
      EXPECT_TRUE(content::backgroundRows(state).ok()) << rel;
      for (const char* background : {"BG_caoyuan02", "BG_zhucheng01"})
        EXPECT_TRUE(state.load(std::string("background/background/") + background)) << rel;
    } else if (rel == script::copy::kCityFile) {
      // The loader is given the asset root and not the state, so its fault is read from `line`,
      // which is empty on success.
      EXPECT_EQ(script::copy::loadSceneFile(state.service<runtime::AssetRoot>(), rel).line, "");
      EXPECT_TRUE(state.load("copy/city_1")) << rel;
    } else if (folder == "levels" && entry.path().extension() == ".txt") {
      const script::copy::LevelSlot* slot = script::copy::levelSlot(stem);
      ASSERT_NE(slot, nullptr) << rel << " is the file of no level";
      EXPECT_EQ(slot->file, rel);
      EXPECT_EQ(script::copy::loadLevelFile(state.service<runtime::AssetRoot>(), rel).line, "");
      // The level's module is looked up but not loaded; the file itself was read just above.
      EXPECT_TRUE(state.hasModule(slot->modulePath)) << rel;
    } else if (rel == script::copy::kTemplateRowsFile) {
      std::shared_ptr<const script::copy::TemplateRows> rows =
          script::copy::loadTemplateRows(state.service<runtime::AssetRoot>());
      // Refused and unplaced rows are kept in the result. Comparing each list with an empty one
      // prints the offending rows when the check fails.
      EXPECT_FALSE(rows->rows.empty()) << rel;
      EXPECT_EQ(rows->refused, (std::map<int, std::string>{})) << rel;
      EXPECT_EQ(rows->unplaced, std::vector<std::string>{}) << rel;
    } else if (rel == script::gameConfigFile().file()) {
      EXPECT_TRUE(state.load("game_config")) << rel;
      EXPECT_TRUE(script::gameConfigFile().values(state).ok()) << rel;
    } else if (rel == script::utils::wordtextFile().file()) {
      EXPECT_TRUE(state.load("utils/wordtext")) << rel;
      EXPECT_TRUE(script::utils::wordtextFile().values(state).ok()) << rel;
    } else if (rel == script::kChannelFile) {
      EXPECT_TRUE(state.load("channel_config")) << rel;
      EXPECT_TRUE(script::channelRows(state).ok()) << rel;
    } else if (folder == "story" && entry.path().extension() == ".txt") {
      // A stem of 102 gives the module path story/102_story, and the id taken from that path must
      // lead back to the same file.
      const std::string path = "story/" + stem + "_story";
      EXPECT_EQ(script::story::storyFile(script::story::storyId(path).value_or(0)), rel);
      EXPECT_TRUE(state.hasModule(path)) << rel;
      EXPECT_TRUE(state.load(path)) << rel;
      // The same name is expected of each story, so this check relies on the fresh state: in a
      // shared one an earlier story would already have defined it.
      EXPECT_TRUE(state.hasFunction("story1")) << rel;
    } else if (folder == "ai" && entry.path().extension() == ".txt") {
      // A stem x stands for the module ai_obj/ai_x, which must define doThink_x.
      EXPECT_TRUE(state.load("ai_obj/ai_" + stem)) << rel;
      EXPECT_TRUE(state.hasFunction("doThink_" + stem)) << rel;
    } else if (folder == "ui_ccbi" && entry.path().extension() == ".ccbi") {
      // Layouts bind to the controllers that the start-up registers and to the window classes
      // of the activity entry points, which the host loads before it opens a window.
      sim::Session session(script::allModules());
      session.state().load("script/utils/activityUtils");
      // Cleared after the two loads and before the layout is read, so a line found below comes
      // from the layout.
      session.state().log().clear();
      engine::LayoutLoader& layouts = script::platform::engineOf(session.state()).layouts();
      EXPECT_TRUE(layouts.loadFile(rel, nullptr).root) << rel;
      EXPECT_EQ(session.state().log().lines(), std::vector<std::string>{}) << rel;
      ++checked;
      continue;
    } else if (folder == "sessions" && entry.path().extension() == ".session") {
      // Played whole by the UI session tests (UiRun.EverySampleSessionPlaysToItsEnd).
      continue;
    } else if (folder == "sessions" && entry.path().extension() == ".expected") {
      // The output of the session beside it, compared by the tests SessionOutput.<name>.
      EXPECT_TRUE(std::filesystem::exists(entry.path().parent_path() / (stem + ".session")))
          << rel << " is the output of no session";
      continue;
    } else {
      // Not fatal, so one run can name several unclaimed files.
      ADD_FAILURE() << "no loader reads " << rel;
      continue;
    }
    EXPECT_EQ(state.log().lines(), std::vector<std::string>{}) << rel;
    ++checked;
  }
  // An empty folder would get through the loop without a single check; this makes it fail.
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace arpg
