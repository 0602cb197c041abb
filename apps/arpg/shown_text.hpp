#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace arpg::cli {

// The most of an argument that an error line shows.
inline constexpr std::size_t kShownArgumentBytes = 200;

// An argument as an error line shows it: control bytes escaped (\n, \t, \r, \xNN), so that a
// line stays one line and a terminal takes no command from it, and cut after
// kShownArgumentBytes with a mark that says how long the whole was.
std::string shownArgument(std::string_view text);

}  // namespace arpg::cli
