// Every behaviour graph under assets/ai/ runs in the scene of `arpg ai`: it is registered, its
// init runs, and no line of its load says that a graph was refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli.hpp"

namespace arpg::cli {
namespace {

std::vector<std::string> behaviourIds() {
  std::vector<std::string> ids;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ARPG_TEST_ASSETS) / "ai")) {
    std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".txt" &&
        std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
      ids.push_back(stem);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(AiEveryBehaviour, RunsInTheSceneOfArpgAi) {
  std::vector<std::string> ids = behaviourIds();
  ASSERT_FALSE(ids.empty());
  for (const std::string& id : ids) {
    std::ostringstream out, err;
    int code = run({"ai", id, "--frames", "200", "--seed", "3", "--log"}, out, err);
    EXPECT_EQ(code, 0) << id << ": " << err.str();
    EXPECT_NE(out.str().find("> doInit_" + id + "()\n"), std::string::npos) << id;
    EXPECT_NE(out.str().find("> doThink_" + id + "()\n"), std::string::npos) << id;
    EXPECT_EQ(err.str().find("is not registered"), std::string::npos) << id << ": " << err.str();
  }
}

}  // namespace
}  // namespace arpg::cli
