#pragma once

#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/module_registry.hpp"
#include "runtime/state.hpp"

namespace arpg::script::copy {

// One monster of a placed list, or the monster that a delayed spawn brings.
struct Placed {
  int type = 0;
  int index = 0;
  double x = 0;
  double y = 0;
  bool facePlayer = false;  // turned toward the player as it spawns
  bool boss = false;        // gets the super armour where the level gives it
};

// A one-shot timed check, registered when its wave starts, that spawns one monster.
struct Delayed {
  int n = 0;  // also the id of its check and the suffix of `_copyAddMonster<N>`
  int delayMs = 0;
  Placed monster;
};

using WaveStep = std::variant<Placed, Delayed>;

// When a wave is over.
struct WaveEnd {
  enum class Kind { Kills, BossDead, NoneAlive, Never };
  Kind kind = Kind::Never;
  int value = 0;  // the cumulative kill threshold, or the boss's index
};

// When the battle is won (besides the end of its last wave).
struct WinRule {
  enum class Kind { OnlyLastWave, BossesDead, KillCountIs };
  enum class WaveTest { Equal, AtLeast };
  Kind kind = Kind::OnlyLastWave;
  std::vector<int> bosses;  // each tested dead, then the wave, in this order
  WaveTest waveTest = WaveTest::Equal;
  int wave = 0;  // the wave the test asks for (the last wave, as a rule)
  int kills = 0;
};

struct WaveRecord {
  double startX = 0;
  double leftX = 0;
  double rightX = 0;
  std::vector<WaveStep> steps;  // in the order the level makes the calls
  WaveEnd end;
};

class EditorLevelRun;

// A level of the editor-made form as pure data, with hooks only where a level adds sections of
// its own.
struct EditorLevel {
  int number = 0;
  std::string background;
  std::vector<int> monsterIds;
  std::array<int, 3> monsterNum{};
  double mapRight = 0;
  double mapTop = 0;
  double playerX = 0;
  double playerY = 0;
  std::vector<WaveRecord> waves;
  WinRule win;
  bool armourBosses = false;  // levels that put the super armour on their bosses
  bool definesNum123 = false;
  // Additions: run once as the module loads (after its own sections), and at the end of
  // `newWaveEnemy` for the wave that starts.
  std::function<void(EditorLevelRun&)> onLoad;
  std::function<void(EditorLevelRun&, int wave)> onNewWave;
};

// The module state of one run of a level: the counters behind `getMonsterIdx` and `_num123`,
// and the prelude functions, which belong to the level alone.
class EditorLevelRun {
 public:
  EditorLevelRun(runtime::State& state, const EditorLevel& level) : state_(state), level_(level) {}

  runtime::State& state() { return state_; }
  const EditorLevel& level() const { return level_; }

  int getMonsterIdx() { return ++monsterIdx_; }
  int nextNum123() { return ++num123_; }
  // 1 when the object stands left of the player, else -1 (also at the same x).
  int getLookAtPlayerDir(double idx);
  void addMonsterRelativeToPlayer(double mid, double idx, double x, double y, double top,
                                  double right);
  // Spawns one placed monster with its facing and armour.
  void place(const Placed& p);

 private:
  runtime::State& state_;
  const EditorLevel& level_;
  int monsterIdx_ = 10000;
  int num123_ = 100;
};

// The load path of a numbered level: `copy/copy_1<three digits>1`.
std::string levelPath(int number);

// Registers the module that runs `level` (which must outlive the registry).
void registerEditorLevel(runtime::ModuleRegistry& registry, const EditorLevel& level);

}  // namespace arpg::script::copy
