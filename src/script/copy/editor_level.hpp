#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/state.hpp"

namespace arpg::script::copy {

// Both ends included, as `getRandomInt` draws.
struct RandomRange {
  double lo = 0;
  double hi = 0;
};

// One monster that a level spawns: placed by a wave's list, brought by a delayed spawn, a roster,
// a hazard, a trigger or the survival filler.
struct Placed {
  int type = 0;
  int index = 0;
  double x = 0;
  double y = 0;
  bool facePlayer = false;  // turned toward the player as it spawns
  bool boss = false;        // gets the super armour where the level gives it

  // Where the index comes from: fixed, or the level's own counters.
  enum class IndexFrom { Fixed, Num123, MonsterIdx };
  IndexFrom indexFrom = IndexFrom::Fixed;
  // What x and y are counted from: the map, the player's position when the firing reads it (or
  // its y alone, x standing on the map), or an object's position (`object`).
  enum class At { Map, Player, PlayerY, Object };
  At at = At::Map;
  double object = 0;
  // Drawn and added to x or y (index first, then x, then y).
  std::optional<RandomRange> randomX{};
  std::optional<RandomRange> randomY{};
  // Bounds the point is held within after the offsets.
  std::optional<double> minX{}, maxX{}, minY{}, maxY{};
  double showMs = 0;
  std::optional<double> dir{};  // a fixed facing set right after the spawn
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

struct Tip {
  double ms = 0;
  std::string text;
};

// What one firing of a check (or the start of a wave) does, in this order: the tip, the spawns
// (which read the player's position once, at the first spawn placed from it), the super armour
// on the listed objects, then the attack orders through the event bus (group "copy", type "atk",
// skill 0) to the listed objects.
struct Deed {
  std::optional<Tip> tip;
  std::vector<Placed> spawns;
  std::vector<int> armour;
  std::vector<int> orders;
};

// One step of a repeating check: it acts when the check's counter, just advanced, is `first`,
// `first + every`, ... up to `last`, and (when `wave` is set) the current wave is `wave`. The
// first step that matches acts alone.
struct Tier {
  int every = 1;
  int first = 1;
  std::optional<int> last;
  std::optional<int> wave;
  Deed deed;
};

// An event check the level registers, while its module loads or when a wave starts.
struct LevelCheck {
  // Timer: repeats every period, advancing a counter and acting on its tiers. Once: acts at its
  // first firing and removes itself as its last step. Health: acts once when the watched object
  // falls to the percentage.
  enum class Kind { Timer, Once, Health };
  Kind kind = Kind::Timer;
  int id = 0;
  std::string func;
  double period = 0;   // timers
  double object = 0;   // health: the watched index
  double percent = 0;  // health
  // Timers: the counter the check advances, shared by name by every check of the level that
  // names it (never reset unless `reset` says so).
  std::string counter;
  std::optional<int> reset;    // the counter goes back to 0 once it reaches this value
  std::optional<int> limit;    // the check removes itself at its limit-th action
  std::optional<int> ifAlive;  // acts only while `isObjAlive` of this index answers true
  std::vector<Tier> tiers;
  Deed deed;  // once and health
};

struct WaveRecord {
  double startX = 0;
  double leftX = 0;
  double rightX = 0;
  std::vector<WaveStep> steps;  // in the order the level makes the calls
  WaveEnd end;
  std::optional<Tip> tip{};          // shown before the wave's spawns
  std::vector<int> armour{};         // super armour after the wave's spawns
  std::vector<LevelCheck> checks{};  // registered after them
};

class EditorLevelRun;

// A level as data: the editor form's record with the mechanism rows some levels add, and a hook
// only for a test that adds a section of its own.
struct EditorLevel {
  // The editor form's `checkWaveResult` reads the kill count and the wave before its rule; the
  // roster and tutorial forms ask only what their rule needs.
  enum class Form { Editor, Roster, Tutorial };
  Form form = Form::Editor;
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
  bool definesMonsterBeKilled = false;  // with an empty body
  std::optional<double> copyTime;       // timed survival: set between the bands and the start
  std::optional<double> waveTime;
  std::vector<Placed> filler;      // spawned at the start of every `checkWaveResult`
  std::optional<Placed> summon;    // `doSummon(obj_idx)`: spawned at that object
  std::vector<LevelCheck> checks;  // registered while the module loads, in this order
  // An addition: run once as the module loads, after its own sections.
  std::function<void(EditorLevelRun&)> onLoad;
};

// The module state of one run of a level: the counters behind `getMonsterIdx` and `_num123`,
// the counters of its checks and the prelude functions, which belong to the level alone.
class EditorLevelRun {
 public:
  EditorLevelRun(runtime::State& state, std::shared_ptr<const EditorLevel> level)
      : state_(state), level_(std::move(level)) {}

  runtime::State& state() { return state_; }
  const EditorLevel& level() const { return *level_; }

  int getMonsterIdx() { return ++monsterIdx_; }
  int nextNum123() { return ++num123_; }
  // 1 when the object stands left of the player, else -1 (also at the same x).
  int getLookAtPlayerDir(double idx);
  void addMonsterRelativeToPlayer(double mid, double idx, double x, double y, double top,
                                  double right);
  // Spawns one placed monster with its facing and armour.
  void place(const Placed& p);
  // Does what `deed` says.
  void act(const Deed& deed);
  // One firing of a check of the level.
  void fire(const LevelCheck& check);
  // Registers a check with the host.
  void registerCheck(const LevelCheck& check);

 private:
  // The player's position as one firing reads it: each coordinate at its first use, then kept.
  struct PlayerPoint {
    std::optional<double> x;
    std::optional<double> y;
  };
  void place(const Placed& p, PlayerPoint& player);
  // One attack order to the object `idx` through the event bus.
  void giveOrder(int idx);

  runtime::State& state_;
  std::shared_ptr<const EditorLevel> level_;
  int monsterIdx_ = 10000;
  int num123_ = 100;
  std::map<std::string, int, std::less<>> counters_;
  std::map<const LevelCheck*, int> actions_;
  // The slot of the global `dispatchEvent`, found at the first order.
  const runtime::Value* dispatch_ = nullptr;
  // The records of orders given, each given again with the next index once nothing else holds it
  // and its keys are as the bus left them: then it cannot be told from a fresh one, and the
  // orders that some levels give every frame make no record each. Listeners may hold the last
  // order of each of them until the next.
  runtime::TablePtr orderRecord();
  std::vector<runtime::TablePtr> orders_;
  std::uint32_t skillAt_ = 0;  // where its keys were found last
  std::uint32_t idxAt_ = 0;
};

// The load path of a numbered level: `copy/copy_1<three digits>1`.
std::string levelPath(int number);

// The module body that runs `level` as the module at `path`.
void runLevelModule(runtime::State& state, std::shared_ptr<const EditorLevel> level,
                    std::string_view path);

}  // namespace arpg::script::copy
