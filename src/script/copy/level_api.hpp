#pragma once

#include "host/map_host.hpp"
#include "runtime/state.hpp"

namespace arpg::script::copy {

// Battle results, kinds of event check, object attributes: the values levels and host share.
namespace bt_result {
inline constexpr int kNull = 0;
inline constexpr int kWin = 1;
inline constexpr int kLose = 2;
inline constexpr int kRelive = 3;
inline constexpr int kTimeOver = 4;
inline constexpr int kKo = 5;
}  // namespace bt_result

namespace evt_check {
inline constexpr int kCopyTm = 1;
inline constexpr int kObjHp = 2;
inline constexpr int kStateCh = 3;
}  // namespace evt_check

namespace obj_attr {
inline constexpr int kHp = 1;
inline constexpr int kMaxHp = 2;
inline constexpr int kHpPer = 3;
inline constexpr int kDir = 4;
}  // namespace obj_attr

// The level object bound to `_exMap`. Raises a ScriptError when the host gave none, which the
// host-facing entry point turns into one log line.
host::MapHost& boundMap(runtime::State& state);

// The body of `copy/copy_0`: binds `_exMap`, defines every wrapper and the enumerations.
void levelApiModule(runtime::State& state);

}  // namespace arpg::script::copy
