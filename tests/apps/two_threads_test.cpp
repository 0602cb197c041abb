// Two states on two threads at once: each command runs in a state of its own, and what one prints
// is what it prints alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli.hpp"

namespace arpg::cli {
namespace {

std::string output(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = run(args, out, err);
  return std::to_string(code) + "\n" + out.str() + err.str();
}

TEST(TwoThreads, EachCommandPrintsWhatItPrintsAlone) {
  const std::vector<std::vector<std::string>> commands = {
      {"play", "2", "--seed", "1", "--trace"},
      {"ui-run", ARPG_TEST_ASSETS "/sessions/hub.session", "--trace"},
  };
  for (const auto& command : commands) {
    const std::string alone = output(command);
    std::string here, there;
    std::thread other([&] { there = output(command); });
    here = output(command);
    other.join();
    EXPECT_EQ(here, alone) << command[1];
    EXPECT_EQ(there, alone) << command[1];
  }
}

}  // namespace
}  // namespace arpg::cli
