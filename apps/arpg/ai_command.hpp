#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace arpg::cli {

// arpg ai <id> [--seed N] [--frames N] [--trace]: one object of behaviour <id> in a small
// scripted scene, its AI callbacks and what they asked of the host, then its speech bubbles.
// With `log`, the host log goes to stderr.
int aiCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool log);

}  // namespace arpg::cli
