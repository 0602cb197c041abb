#pragma once

#include "runtime/state.hpp"

namespace arpg::script::buff {

// Super armour, buff 10100: for ten minutes (longer than any battle) the carrier resists
// being interrupted.
inline constexpr double kSuperArmourMs = 10 * 60 * 1000;
inline constexpr double kSuperArmourValue = 10000;

// The body of `buff/buff_10100`.
void superArmourModule(runtime::State& state);

}  // namespace arpg::script::buff
