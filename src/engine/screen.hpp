#pragma once

#include "engine/geometry.hpp"

namespace arpg::engine {

// The design resolution of the windows: the development simulator's window.
inline constexpr Size kDesignSize{1138, 640};

}  // namespace arpg::engine
