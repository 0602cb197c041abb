#pragma once

#include <ostream>
#include <string>
#include <vector>

// arpg story <id> [--trace]: plays a story through the stand-in player and prints its lines.
// With `log`, the host log goes to stderr.
int storyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool log);
