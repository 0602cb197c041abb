#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "runtime/state.hpp"

namespace arpg::script {

// The one-line API wrappers of the layer: a global that forwards its arguments to one operation
// of a bound host object unchanged and answers what the host answers. A host-API module is a
// table of rows (name and operation), the handle global that binds its host object, and the
// accessor that resolves the handle.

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

template <class H, class R, class... P>
constexpr std::size_t arity(R (H::*)(P...)) {
  return sizeof...(P);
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

template <class Op>
struct HostOf;
template <class H, class R, class... P>
struct HostOf<R (H::*)(P...)> {
  using type = H;
};

// One wrapper of a host-API module: the global's name and the host operation it forwards to.
template <class H>
struct HostRow {
  std::string_view name;
  runtime::ValueList (*call)(H& host, runtime::Args args);
};

template <auto Op>
runtime::ValueList callHostOp(typename HostOf<decltype(Op)>::type& host, runtime::Args args) {
  return forwardHostCall(host, Op, args, std::make_index_sequence<arity(Op)>{});
}

// The row of global `name`, which forwards to the operation `Op` (`&MapHost::getCurWave`).
template <auto Op>
constexpr HostRow<typename HostOf<decltype(Op)>::type> hostRow(std::string_view name) {
  return {name, &callHostOp<Op>};
}

// Defines a global for every row. At call time a global asks `bound` for the host object of
// the state (the module's accessor, which resolves the module's handle and raises when nothing
// is bound) and forwards its arguments to the row's operation.
template <class H>
void defineHostRows(runtime::State& state, H& (*bound)(runtime::State&),
                    std::span<const HostRow<H>> rows) {
  for (const HostRow<H>& row : rows) {
    auto call = row.call;
    state.define(row.name, [bound, call](runtime::State& s, runtime::Args args) {
      return call(bound(s), args);
    });
  }
}

// Sets the handle global `name` to `object`, or to nil when the host gave none.
template <class H>
void bindHostHandle(runtime::State& state, std::string_view name, H* object) {
  state.setGlobal(name,
                  object ? runtime::Value(runtime::HostHandle::of(object)) : runtime::Value());
}

}  // namespace arpg::script
