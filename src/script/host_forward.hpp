#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "runtime/function.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "runtime/value_list.hpp"

namespace arpg::script {

// Arguments go to the host as they came: numbers as numbers, texts as texts. A value of another
// kind reads as the neutral value of the parameter (0, "", false), as the host's binding does.
template <class P>
P hostArgument(const runtime::Value& v) {
  if constexpr (std::is_same_v<P, double>) {
    return v.number();
  } else if constexpr (std::is_same_v<P, bool>) {
    return v.truthy();
  } else {
    static_assert(std::is_same_v<P, std::string_view>);
    return v.text();
  }
}

template <class Host, class R, class... P, std::size_t... I>
runtime::ValueList forwardToHost(Host& host, R (Host::*op)(P...), runtime::Args args,
                                 std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    (host.*op)(hostArgument<P>(runtime::arg(args, I))...);
    return {};
  } else {
    return runtime::ValueList(
        runtime::Value((host.*op)(hostArgument<P>(runtime::arg(args, I))...)));
  }
}

// Defines the global `name` as a one-line wrapper of the host operation `op` on the object that
// `bound(state)` answers at the time of the call.
template <class Host, class R, class... P, class Bound>
void defineHostWrapper(runtime::State& state, std::string_view name, R (Host::*op)(P...),
                       Bound bound) {
  state.define(name, [op, bound](runtime::State& s, runtime::Args args) {
    return forwardToHost(bound(s), op, args, std::index_sequence_for<P...>{});
  });
}

}  // namespace arpg::script
