#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/state.hpp"
#include "script/copy/editor_level.hpp"

namespace arpg::script::copy {

// Where an ambush monster stands when its check fires: at the player, `dx` to his right at his
// y, or a random offset to his right at a random y (x drawn before y).
struct AmbushPlace {
  enum class Form { Player, PlayerPlus, Random };
  Form form = Form::Player;
  double dx = 0;
  RandomRange x{};
  RandomRange y{};
};

// The timed check that brings one slot-5 monster near the player. The plain ambush is check 1
// ("_addMonster1") and spawns at every firing; the guarded one is check 80 ("time1") and spawns
// only while at most `guard` counted monsters live.
struct Ambush {
  double periodMs = 0;
  AmbushPlace place;
  std::optional<int> guard;
};

// One slot-5 monster that a row adds to a wave's list, under the next counter index, at
// (`w` x W + `x`, `y`), before or after the wave's own spawns.
struct FixedExtra {
  int wave = 0;
  double w = 0;
  double x = 0;
  double y = 0;
  bool beforeWave = false;
};

// One level of the seven-wave template: everything in which it differs from the others.
struct TemplateRow {
  int level = 0;
  std::string background;
  std::array<int, 5> monsterIds{};
  double mapTopY = 0;
  double playerX = 300;
  double playerY = 160;
  std::optional<Ambush> ambush;
  double refillMs = 0;
  int scatterN = 0;  // slot-5 monsters at random points that open wave 1
  double scatterYMax = 0;
  std::vector<int> bosses{99, 31};  // the first is asked first; all dead in the last wave wins
  int waveCount = 7;                // 6: the last wave is wave 6's first column and wave 7's list
  std::vector<FixedExtra> extras;
};

// Where the template puts a boss, by its index; none for an index it has no place for.
std::optional<std::array<double, 2>> bossPoint(int index);

// The module body of a template level: clears its own entry, loads the shared level module,
// sets the level data, defines the callbacks and registers the ambush, in that order.
void runTemplateModule(runtime::State& state, std::shared_ptr<const TemplateRow> row);

}  // namespace arpg::script::copy
