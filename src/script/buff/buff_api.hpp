#pragma once

#include "host/buff_host.hpp"
#include "runtime/state.hpp"

namespace arpg::script::buff {

// Kinds of buff event for `bfAddEvent`.
namespace buff_evt {
inline constexpr int kBuffTm = 1;
}  // namespace buff_evt

// Points of the carrier where an effect is mounted.
namespace mount_pt {
inline constexpr int kFoot = 1;
inline constexpr int kBody = 2;
inline constexpr int kHead = 3;
}  // namespace mount_pt

// Attributes that `bfChangeAttr` changes.
namespace buff_attr {
inline constexpr int kHp = 1;
inline constexpr int kMaxHp = 2;
inline constexpr int kHpPer = 3;
inline constexpr int kDir = 4;
inline constexpr int kSpeed = 5;
inline constexpr int kAtk = 6;
}  // namespace buff_attr

// The buff bound to `_exBuff` by the last `bfLazyInit`. Raises a ScriptError naming what is
// missing when there is none (no bind yet, or the carrier or buff is gone), which the
// host-facing entry point turns into one log line: a callback then does nothing more.
host::BuffHost& boundBuff(runtime::State& state);

// The body of `buff/buff_0`: `_exBuff`, `bfLazyInit`, the wrappers and the enumerations.
void buffApiModule(runtime::State& state);

}  // namespace arpg::script::buff
