#pragma once

#include <stdexcept>
#include <string>

namespace arpg::runtime {

// A fault raised inside the layer (a call of something that is not a function, a module that
// cannot go on). It unwinds to the host-facing entry point, which turns it into one log line;
// it never reaches the host.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace arpg::runtime
