// A start-up that stops at a data table leaves the state without the AI library and the event
// bus. The session says so; a battle that a host plays on anyway tells each thing that is missing
// once, not once a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "script/modules.hpp"
#include "sim/session.hpp"
#include "support/linked_asset_root.hpp"

namespace arpg::test {
namespace {

TEST(FailedStartUp, TheSessionSaysSoAndABattleTellsEachMissingThingOnce) {
  EXPECT_TRUE(sim::Session(script::allModules()).started());
  BrokenTableRoot broken;
  sim::SessionOptions options;
  options.assetRoot = broken.root();
  sim::Session session(script::allModules(), std::move(options));
  EXPECT_FALSE(session.started());
  ASSERT_TRUE(session.battle().startLevel("copy/copy_10021"));
  session.battle().autoPlay(60000);
  const auto& lines = session.state().log().lines();
  std::map<std::string, int> told;
  for (const std::string& line : lines)
    ++told[line];
  for (const auto& [line, times] : told)
    EXPECT_EQ(times, 1) << line;
  for (const char* line : {"call of aiLazyInit: no function of that name",
                           "error in doThink_20011: _exAIObj is not bound: the AI API "
                           "(ai_obj/ai_0) was never loaded"})
    EXPECT_EQ(told.count(line), 1u) << line;
}

}  // namespace
}  // namespace arpg::test
