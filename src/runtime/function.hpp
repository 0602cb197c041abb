#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "runtime/value.hpp"
#include "runtime/value_list.hpp"

namespace arpg::runtime {

class State;

using Args = std::span<const Value>;
using NativeFn = std::function<ValueList(State&, Args)>;

// A function value of the script state: a native callable with the name it was defined under,
// kept for diagnostics.
struct Function {
  std::string name;
  NativeFn call;
};

inline FunctionPtr makeFunction(std::string name, NativeFn fn) {
  return std::make_shared<const Function>(Function{std::move(name), std::move(fn)});
}

// The i-th argument (0-based), nil when the caller passed fewer.
inline const Value& arg(Args args, std::size_t i) {
  return i < args.size() ? args[i] : kNilValue;
}

}  // namespace arpg::runtime
