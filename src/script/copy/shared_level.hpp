#pragma once

#include "runtime/state.hpp"

namespace arpg::script::copy {

// The body of `copy/copy_00`: loads the level API once and defines `myCopyObj`,
// `checkMapState` and `addDoScavenger`.
void sharedLevelModule(runtime::State& state);

}  // namespace arpg::script::copy
