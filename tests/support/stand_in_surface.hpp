#pragma once

#include <memory>

#include "engine/director.hpp"
#include "engine/stand_in_surface.hpp"

namespace arpg::test {

// The stand-in surface of `d` (a director starts with one), for a test to give it the sizes of
// the pictures and frames its windows show; a fresh one is installed when a test put another.
inline engine::StandInSurface& standInOf(engine::Director& d) {
  if (auto* s = dynamic_cast<engine::StandInSurface*>(&d.surface()))
    return *s;
  auto s = std::make_shared<engine::StandInSurface>();
  d.setSurface(s);
  return *s;
}

// A stand-in surface of no pictures, for a test of the engine to make its labels with.
inline const engine::MeasuringSurface& standInMeasures() {
  static const engine::MeasuringSurface surface = std::make_shared<engine::StandInSurface>();
  return surface;
}

}  // namespace arpg::test
