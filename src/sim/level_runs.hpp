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

// A level as the command line names it ("t1" for the first tutorial, "17" for level 17) and
// the load path the host runs it by.
struct LevelName {
  std::string name;
  std::string path;
};

// Every level there is for `state`: each level load path it has a module for whose file lies
// under its asset root (one that fails its check included), the tutorials first, then by
// number.
std::vector<LevelName> listLevels(runtime::State& state);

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
