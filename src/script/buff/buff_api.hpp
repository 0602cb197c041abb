#pragma once

#include "host/buff_host.hpp"
#include "host/protocol.hpp"
#include "runtime/state.hpp"

namespace arpg::script::buff {

// Kinds of buff event for `bfAddEvent`, points of the carrier where an effect is mounted, and
// the attributes that `bfChangeAttr` changes.
namespace buff_evt = host::buff_evt;
namespace mount_pt = host::mount_pt;
namespace buff_attr = host::obj_attr;

// The buff bound to `_exBuff` by the last `bfLazyInit`. Raises a ScriptError naming what is
// missing when there is none (no bind yet, or the carrier or buff is gone), which the
// host-facing entry point turns into one log line: a callback then does nothing more.
host::BuffHost& boundBuff(runtime::State& state);

// The body of `buff/buff_0`: `_exBuff`, `bfLazyInit`, the wrappers and the enumerations.
void buffApiModule(runtime::State& state);

}  // namespace arpg::script::buff
