#pragma once

// What the tests of the window classes and the node classes share: a state over
// the layer's modules with the engine it drives, a script function whose body
// is C++, a class as the window modules make one with the global `class`, and
// an instance made by the class's `new`.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/director.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::test {

// A state over the layer's modules (none loaded) and its engine stand-in.
struct ScriptStateTest : ::testing::Test {
  runtime::State state{script::allModules()};
  engine::Director& d = script::platform::engineOf(state);
};

inline runtime::Value fn(std::string name, runtime::NativeFn body) {
  return runtime::Value(runtime::makeFunction(std::move(name), std::move(body)));
}

// `class`(name, base): the class, or nil when `class` is not defined.
inline runtime::Value classOf(runtime::State& s, const std::string& name,
                              const runtime::Value& base = runtime::Value()) {
  return s.call("class", {runtime::Value(name), base}).first();
}

// `cls.new(args...)`.
inline runtime::Value newOf(runtime::State& s, const runtime::Value& cls,
                            std::initializer_list<runtime::Value> args = {}) {
  return s.invoke(cls.table()->get("new"), args).first();
}

}  // namespace arpg::test
