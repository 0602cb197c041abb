#pragma once

#include <string_view>

#include "runtime/function.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"

namespace arpg::script::utils {

// Classes of the activity windows, as records: a class carries `__cname`, `ctor`, `new` and, when
// made from a base class, `super`; an instance is a record that finds the members it lacks in its
// class (its prototype) and carries `class`.
//
// This is the plain kind. A class made from a base class starts as a deep copy of that base, so
// members added to the base later never reach it; any other base is ignored. A node base (a
// maker of engine nodes, or a node class) is for makeNodeClass: `class` picks the kind by
// isNodeClassBase.
runtime::TablePtr makeClass(runtime::HostLog& log, std::string_view name,
                            const runtime::Value& base);

// What `new` of a class does: a fresh instance linked to the class, its `ctor` called with the
// instance first and `args` after it.
runtime::TablePtr newInstance(runtime::State& state, const runtime::TablePtr& cls,
                              runtime::Args args);

// Deep copy: every record met is copied once, so shared parts stay shared and a record that holds
// itself gives a copy that holds the copy; each copy keeps its source's prototype. A value that is
// not a record comes back as it is. Records nested deeper than kMaxCloneDepth below the copied
// one are left out of the copy (as nil), with one line in `log` for the whole copy: a host table
// that deep is hostile, and copying it would run the stack out.
inline constexpr std::size_t kMaxCloneDepth = 32;
runtime::Value cloneValue(runtime::HostLog& log, const runtime::Value& value);

// A callable that calls `method` with `object` first and its own arguments after, and answers
// every answer of the method.
runtime::FunctionPtr makeHandler(runtime::Value object, runtime::Value method);

}  // namespace arpg::script::utils
