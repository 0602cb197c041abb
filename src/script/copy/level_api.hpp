#pragma once

#include "host/map_host.hpp"
#include "host/protocol.hpp"
#include "runtime/state.hpp"

namespace arpg::script::copy {

// Battle results, kinds of event check, object attributes: the values levels and host share.
namespace bt_result = host::bt_result;
namespace evt_check = host::evt_check;
namespace obj_attr = host::obj_attr;

// The level object bound to `_exMap`. Raises a ScriptError when the host gave none, which the
// host-facing entry point turns into one log line.
host::MapHost& boundMap(runtime::State& state);

// The body of `copy/copy_0`: binds `_exMap`, defines every wrapper and the enumerations.
void levelApiModule(runtime::State& state);

}  // namespace arpg::script::copy
