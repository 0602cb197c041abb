#pragma once

// The one way the layer hands the engine a callback: a touch listener's steps, a button's
// handler, a timed action's call, a table view's data source, the engine's diagnostics.
//
// The engine calls these from the host's entries (a touch, a step of the clock) with no guard of
// its own around them, so each is an entry of the host into the layer and keeps the boundary's
// promises itself:
// - a fault of any kind inside becomes one host log line "error in <what>: <reason>" and a
//   neutral answer (false, zero, no cell, nothing); nothing is thrown into the engine;
// - it holds no reference that can dangle: the state only through a share of the state's life,
//   which ends with the state (a node kept past its state then answers neutrally and does
//   nothing), and an owner (a page, a window's controller) only weakly, so that a callback kept
//   by the engine after its owner went does nothing;
// - the body is handed the state, so that it captures none.
// A callback made any other way is a fault of the layer.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/state.hpp"

namespace arpg::script::platform {

// A share of the life of `state`: it answers the state while the state lives, and none once it
// is gone.
std::weak_ptr<runtime::State> stateLife(runtime::State& state);

namespace detail {

template <class Signature, class Body>
class EngineEntry;

template <class R, class... A, class Body>
class EngineEntry<R(A...), Body> {
 public:
  EngineEntry(std::weak_ptr<runtime::State> state, std::string what, Body body)
      : state_(std::move(state)), what_(std::move(what)), body_(std::move(body)) {}

  R operator()(A... args) const noexcept {
    std::shared_ptr<runtime::State> s = state_.lock();
    if (!s)
      return R();
    if constexpr (std::is_void_v<R>) {
      s->guard("error in ", what_, [&] {
        std::invoke(body_, *s, std::forward<A>(args)...);
        return true;
      });
    } else {
      return s->guard("error in ", what_,
                      [&]() -> R { return std::invoke(body_, *s, std::forward<A>(args)...); });
    }
  }

 private:
  std::weak_ptr<runtime::State> state_;
  std::string what_;
  Body body_;
};

// The body of a callback that acts for an owner held weakly: once the owner is gone it does
// nothing and answers neutrally.
template <class Owner, class Body>
struct OwnedBody {
  std::weak_ptr<Owner> owner;
  Body body;
  template <class... A>
  auto operator()(runtime::State& state, A&&... args) const
      -> std::invoke_result_t<const Body&, runtime::State&, Owner&, A&&...> {
    using R = std::invoke_result_t<const Body&, runtime::State&, Owner&, A&&...>;
    std::shared_ptr<Owner> o = owner.lock();
    if (!o)
      return R();
    return std::invoke(body, state, *o, std::forward<A>(args)...);
  }
};

}  // namespace detail

// An engine callback of `Signature` that runs body(state, args...) under the guard, the fault
// line naming `what`.
template <class Signature, class Body>
std::function<Signature> engineCallback(runtime::State& state, std::string what, Body body) {
  return detail::EngineEntry<Signature, Body>(stateLife(state), std::move(what), std::move(body));
}

// As engineCallback, for a callback that acts for `owner`: body(state, owner, args...), and
// nothing (a neutral answer) once the owner is gone.
template <class Signature, class Owner, class Body>
std::function<Signature> engineCallback(runtime::State& state, std::string what,
                                        std::weak_ptr<Owner> owner, Body body) {
  return engineCallback<Signature>(
      state, std::move(what), detail::OwnedBody<Owner, Body>{std::move(owner), std::move(body)});
}

}  // namespace arpg::script::platform
