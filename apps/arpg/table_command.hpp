#pragma once

#include <ostream>
#include <string>
#include <vector>

// `arpg table <global> [key]`: the size of a data table, or one of its rows field by field.
// With `log`, the host log goes to stderr.
int tableCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool log);

namespace arpg::runtime {
class State;
}

// As tableCommand, over a state whose data tables are bound already.
int tableCommandOn(arpg::runtime::State& state, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err);
