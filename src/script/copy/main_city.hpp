#pragma once

#include "runtime/state.hpp"

namespace arpg::script::copy {

// The body of `copy/city_1`, the main city: one wave without fighting, nine NPCs and a transit.
void mainCityModule(runtime::State& state);

}  // namespace arpg::script::copy
