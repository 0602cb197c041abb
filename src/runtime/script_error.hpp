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

// A fault that comes of something the state never had defined: an API whose module was never
// loaded, because the start-up stopped before it. A host goes on calling its callbacks frame
// after frame, and each call would fail the same way, so the entry point writes its line once
// for the life of the state instead of once a call.
class NeverDefinedError : public ScriptError {
 public:
  explicit NeverDefinedError(const std::string& what) : ScriptError(what) {}
};

}  // namespace arpg::runtime
