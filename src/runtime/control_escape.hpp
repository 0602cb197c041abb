#pragma once

#include <string>
#include <string_view>

namespace arpg::runtime {

// A text as one line shows it: every control byte escaped (\n, \t, \r, and \xNN for the others
// and for DEL), every other byte as it is. A newline in a player's name then cannot start a
// second line of a log, and a terminal takes no command from it.
std::string escapeControls(std::string_view text);

// Whether `text` holds a byte that escapeControls would escape.
bool hasControls(std::string_view text);

}  // namespace arpg::runtime
