#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace arpg::test {

// A case's description as a test name that `ctest -R` and --gtest_filter can find: its words
// joined, each begun with a capital ("unclosed inner brace" -> "UnclosedInnerBrace"). Anything
// but a letter or a digit parts words, since a test name may hold nothing else.
inline std::string caseName(std::string_view description) {
  std::string out;
  bool wordStart = true;
  for (char c : description) {
    auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    out += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return out;
}

// The name generator of an instantiation whose cases carry a `name` description.
struct NamedCase {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return caseName(info.param.name);
  }
};

}  // namespace arpg::test
