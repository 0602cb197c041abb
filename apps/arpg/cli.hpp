#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace arpg::cli {

// Runs the arpg command with `args` (without the program name); answers the exit code: 0 done,
// 1 the level did not finish or could not load, 2 bad arguments.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace arpg::cli
