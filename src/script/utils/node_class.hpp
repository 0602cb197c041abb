#pragma once

#include <string>

#include "runtime/state.hpp"

namespace arpg::script::utils {

// The node kind of the class helper: a class whose instances are engine nodes.
//
// `base` is a function that makes and answers a node (a node record), or a node class. A base
// class's members are copied into the new class (shallow) and `super` is set to it; `ctor` is
// then an empty function and `__cname` the name. The class's `new`(...) makes the node with
// the same arguments, copies every member the class has at that moment onto the node's
// record, sets its `class` and calls `ctor` on it with those arguments.
//
// The class helper `class` takes this path when isNodeClassBase(base) holds and builds its plain
// classes otherwise.
runtime::Value makeNodeClass(runtime::State& state, const std::string& name,
                             const runtime::Value& base);

// Whether `class` with this base makes a node class: a node-making function, or a node class.
bool isNodeClassBase(const runtime::Value& base);

}  // namespace arpg::script::utils
