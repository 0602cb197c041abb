#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/state.hpp"
#include "sim/battle_host.hpp"
#include "sim/session.hpp"

namespace arpg::sim {

// How one automatic play of a level ended.
struct LevelRun {
  bool loaded = false;
  Outcome outcome = Outcome::Running;
  double ms = 0;
  int kills = 0;
  std::size_t spawns = 0;  // monsters placed, counted or not
  bool timed = false;      // the level set a time limit
};

// Whether a play ended as the level's own rules say it may: every level is won, and one that
// sets a time limit (the survival levels, whose kill targets lie beyond the fight of 60 s) may
// instead run out of time. Any other end, or none, is a fault of the level or of the stand-in.
bool endedAsExpected(const LevelRun& run);

// Plays the level at `path` in `session` from a fresh start with `seed` until it ends or
// `limitMs` of battle time have passed.
LevelRun playToResult(Session& session, std::string_view path, std::uint32_t seed, double limitMs);

}  // namespace arpg::sim
