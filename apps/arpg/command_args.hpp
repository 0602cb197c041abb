#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::cli {

// A whole number as the command line takes it: decimal digits only (no sign, no blanks), leading
// zeros allowed and read away ("0001" is 1), at most `most`.
std::optional<std::uint64_t> decimalArgument(std::string_view text, std::uint64_t most);

// Whether args[i] is the option `name` ("--seed") given with a value, as "--seed N" or
// "--seed=N"; if so, `value` gets the value (none when "--seed" ends the line) and `i` moves to
// the last word the option used.
bool optionWithValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                     std::optional<std::string>& value);

}  // namespace arpg::cli
