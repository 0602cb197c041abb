#pragma once

#include "runtime/state.hpp"
#include "runtime/value.hpp"

namespace arpg::runtime {

// The slot of a global that a hot path reads or sets by name, found at its first use in each
// state and kept (a script may replace the value, never the slot). `Name` is a type whose
// `kName` is the global's name.
template <class Name>
const Value& globalSlot(State& state) {
  struct Found {
    const Value* slot = nullptr;
  };
  Found& found = state.service<Found>();
  return found.slot ? *found.slot : *(found.slot = &state.globalRef(Name::kName));
}

}  // namespace arpg::runtime
