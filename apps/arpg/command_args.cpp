/*
 * Reads command-line words strictly: a number that is malformed or too large is refused, never cut
 * or wrapped.
 */
#include "command_args.hpp"

namespace arpg::cli {

std::optional<std::uint64_t> decimalArgument(std::string_view text, std::uint64_t most) {
  if (text.empty())
    return std::nullopt;
  std::size_t first = text.find_first_not_of('0');
  // Zeros alone leave no digits, so "000" is read as 0. Leading zeros don't count towards the 19
  // digits allowed.
  std::string_view digits = first == std::string_view::npos ? "0" : text.substr(first);
  // 20 digits would overflow before the bound could refuse them.
  if (digits.size() > 19)
    return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
  }
  for (char c : digits)
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  if (v > most)
    return std::nullopt;
  return v;
}

bool optionWithValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                     std::optional<std::string>& value) {
  std::string_view a = args[i];
  if (a == name) {
    value.reset();
    if (i + 1 < args.size())
      value = args[++i];
    return true;
  }
  // "--seeds=1" is no match for "--seed", and "--seed=" gives an empty value, not a missing one.
  if (a.size() > name.size() && a.substr(0, name.size()) == name && a[name.size()] == '=') {
    value = std::string(a.substr(name.size() + 1));
    return true;
  }
  return false;
}

}  // namespace arpg::cli
