#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "runtime/state.hpp"

namespace arpg::script {

// The one-line API wrappers of the layer: a global that forwards its arguments to one operation
// of a bound host object unchanged and answers what the host answers.

// Arguments go to the host as they came: numbers as numbers, texts as texts. A value of another
// kind reads as the neutral value of the parameter (0, "", false), as the host's binding does.
template <class P>
P hostArg(const runtime::Value& v) {
  if constexpr (std::is_same_v<P, double>) {
    return v.number();
  } else if constexpr (std::is_same_v<P, bool>) {
    return v.truthy();
  } else {
    static_assert(std::is_same_v<P, std::string_view>);
    return v.text();
  }
}

template <class H, class R, class... P, std::size_t... I>
runtime::ValueList forwardHostCall(H& host, R (H::*op)(P...), runtime::Args args,
                                   std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    (host.*op)(hostArg<P>(runtime::arg(args, I))...);
    return {};
  } else {
    return runtime::ValueList(runtime::Value((host.*op)(hostArg<P>(runtime::arg(args, I))...)));
  }
}

// Defines the global `name`, which calls `op` on the object that `bound` answers for the state
// at call time (bound raises when there is none).
template <class H, class R, class... P>
void defineHostWrapper(runtime::State& state, std::string_view name, H& (*bound)(runtime::State&),
                       R (H::*op)(P...)) {
  state.define(name, [bound, op](runtime::State& s, runtime::Args args) {
    return forwardHostCall(bound(s), op, args, std::index_sequence_for<P...>{});
  });
}

}  // namespace arpg::script
