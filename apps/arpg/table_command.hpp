#pragma once

#include <ostream>
#include <string>
#include <vector>

// `arpg table <global> [key]`: the size of a data table, or one of its rows field by field.
int tableCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
