#include "script/copy/template_level.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/copy/level_api.hpp"

namespace arpg::script::copy {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr double kMapRight = 3200;
constexpr double kRefillAliveMax = 10;
constexpr int kRefillFirst = 35;
constexpr int kRefillSecond = 36;

// One step of a wave's list: a column of three spawns (index 0: each draws the counter; else the
// first of three fixed indices) at x = w x W + x, or facing or armour for objects first..last.
struct Step {
  enum class Kind { Column, Face, Armour };
  Kind kind = Kind::Column;
  int slot = 0;
  int index = 0;
  double w = 0;
  double x = 0;
  std::array<double, 3> y{100, 200, 50};
  int first = 0;
  int last = 0;
};

constexpr Step col(int slot, int index, double w, double x) {
  return Step{Step::Kind::Column, slot, index, w, x, {100, 200, 50}, 0, 0};
}
constexpr Step face(int first, int last) {
  return Step{Step::Kind::Face, 0, 0, 0, 0, {}, first, last};
}
constexpr Step armour(int first, int last) {
  return Step{Step::Kind::Armour, 0, 0, 0, 0, {}, first, last};
}

// Waves 1 to 6 of the template. Object 9 stands at y 300 where every other third spawn stands
// at 50: the level's design has it so.
constexpr Step kWave1[] = {col(1, 0, 1, -100), col(2, 0, 1, -200), col(1, 0, 1, -300),
                           col(3, 0, 1, -400)};
constexpr Step kWave2[] = {col(1, 1, 0, 100),
                           col(2, 4, 0, 200),
                           Step{Step::Kind::Column, 1, 7, 0, 50, {100, 200, 300}, 0, 0},
                           col(3, 10, 0, 400),
                           face(1, 12),
                           armour(10, 12)};
constexpr Step kWave3[] = {col(3, 13, 0, 100), col(2, 16, 0, 200), face(13, 15),
                           armour(13, 15),     face(16, 18),       col(1, 0, 1, -100),
                           col(2, 0, 1, -200)};
constexpr Step kWave4[] = {col(3, 0, 2, -100), col(2, 0, 2, -200), col(1, 0, 2, -300),
                           col(2, 0, 2, -400)};
constexpr Step kWave5[] = {col(1, 19, 1, 100), col(3, 22, 1, 200), col(1, 25, 1, 300),
                           col(2, 28, 1, 400), face(19, 24),       armour(22, 24),
                           face(25, 30)};
constexpr Step kWave6[] = {col(3, 0, 0, 3100), col(2, 0, 0, 3000), col(1, 0, 0, 2900),
                           col(2, 0, 0, 2800)};

std::span<const Step> waveSteps(int wave) {
  switch (wave) {
    case 1:
      return kWave1;
    case 2:
      return kWave2;
    case 3:
      return kWave3;
    case 4:
      return kWave4;
    case 5:
      return kWave5;
    case 6:
      return kWave6;
    default:
      return {};
  }
}

// The state of one run of the module: its counter, which starts at 100 at every run.
class TemplateRun {
 public:
  TemplateRun(State& state, std::shared_ptr<const TemplateRow> row)
      : state_(state), row_(std::move(row)), num123Slot_(state.globalRef("_num123")) {}

  // `_num123` of this run: the next value of its counter.
  int count() { return ++num123_; }

  // The index of a counter spawn, drawn through `_num123` as the state defines it at the draw:
  // the counter of the template module that ran last. A callback that an earlier module left
  // defined (its ambush, when the level now running has none) so draws from the counter in
  // force and never repeats an index of the running level. None, with one line, when a script
  // has put something there that gives no index.
  std::optional<int> nextNum123() {
    ValueList answer = state_.invoke(num123Slot_, runtime::Args());
    const Value& v = answer.empty() ? runtime::kNilValue : answer.first();
    if (!v.isNumber()) {
      state_.log().write("_num123: answered " + std::string(v.kindName()) + ", not an index");
      return std::nullopt;
    }
    return runtime::toInteger<int>(state_.log(), "_num123", v.number());
  }

  void loadConfig() {
    host::MapHost& map = boundMap(state_);
    map.setTotalWave(row_->waveCount);
    map.setMapRange(1, kMapRight, 1, row_->mapTopY);
    double w = map.getWindowWidth();
    for (int wave = 1; wave <= row_->waveCount; ++wave) {
      if (wave <= 3)
        map.setWaveRange(wave, 1, 1, w);
      else if (wave <= 5)
        map.setWaveRange(wave, w, w, 2 * w);
      else
        map.setWaveRange(wave, 2 * w, kMapRight - w, kMapRight);
    }
    map.setPlayerPos(row_->playerX, row_->playerY);
  }

  void newWaveEnemy() {
    host::MapHost& map = boundMap(state_);
    double current = map.getCurWave();
    // A number that is no wave at all is as a wave outside the list: nothing, and nothing told.
    std::optional<int> wave = runtime::toInteger<int>(current);
    if (!wave || *wave < 1 || *wave > row_->waveCount || current != *wave)
      return;
    double w = map.getWindowWidth();
    if (*wave == 1) {
      for (int i = 0; i < row_->scatterN; ++i) {
        std::optional<int> idx = nextNum123();
        if (!idx)
          continue;
        double x = map.getRandomInt(100, 3100);
        double y = map.getRandomInt(10, row_->scatterYMax);
        map.addMonster(slot(5), *idx, x, y, 0);
      }
    }
    extras(*wave, true, w);
    std::span<const Step> steps = waveSteps(*wave);
    if (*wave == row_->waveCount) {
      // The last wave: its own first column where it is wave 6, then the bosses' list.
      if (*wave == 6)
        run(steps.first(1), w);
      lastWave(w);
      return;
    }
    run(steps, w);
    extras(*wave, false, w);
  }

  void ambush() {
    host::MapHost& map = boundMap(state_);
    const Ambush& a = *row_->ambush;
    if (a.guard && map.getAliveCount() > *a.guard)
      return;
    std::optional<int> idx = nextNum123();
    if (!idx)
      return;
    double x = map.getPlayerPosX();
    double y = 0;
    switch (a.place.form) {
      case AmbushPlace::Form::Player:
        y = map.getPlayerPosY();
        break;
      case AmbushPlace::Form::PlayerPlus:
        x += a.place.dx;
        y = map.getPlayerPosY();
        break;
      case AmbushPlace::Form::Random:
        x += map.getRandomInt(a.place.x.lo, a.place.x.hi);
        y = map.getRandomInt(a.place.y.lo, a.place.y.hi);
        break;
    }
    map.addMonster(slot(5), *idx, x, y, 0);
  }

  void refill() {
    host::MapHost& map = boundMap(state_);
    if (map.getAliveCount() > kRefillAliveMax)
      return;
    // The same two indices at every firing, also while the previous pair lives.
    map.addMonster(slot(3), kRefillFirst, 3100, 100, 0);
    map.addMonster(slot(3), kRefillSecond, 3100, 200, 0);
    map.addBuff2Obj(kRefillFirst, host::kSuperArmourBuff);
    map.addBuff2Obj(kRefillSecond, host::kSuperArmourBuff);
  }

  int checkBtResult() {
    host::MapHost& map = boundMap(state_);
    const std::vector<int>& bosses = row_->bosses;
    if (map.isObjAlive(bosses.front()) != false)
      return bt_result::kNull;
    if (map.getCurWave() != row_->waveCount)
      return bt_result::kNull;
    for (std::size_t i = 1; i < bosses.size(); ++i) {
      if (map.isObjAlive(bosses[i]) != false)
        return bt_result::kNull;
    }
    return bt_result::kWin;
  }

 private:
  int slot(int k) const { return row_->monsterIds[static_cast<std::size_t>(k - 1)]; }

  void run(std::span<const Step> steps, double w) {
    host::MapHost& map = boundMap(state_);
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::Kind::Column:
          for (int i = 0; i < 3; ++i) {
            std::optional<int> idx = s.index == 0 ? nextNum123() : s.index + i;
            if (idx)
              map.addMonster(slot(s.slot), *idx, s.w * w + s.x, s.y[static_cast<std::size_t>(i)],
                             0);
          }
          break;
        case Step::Kind::Face:
          for (int idx = s.first; idx <= s.last; ++idx)
            map.setObjAttr(idx, obj_attr::kDir, 1);
          break;
        case Step::Kind::Armour:
          for (int idx = s.first; idx <= s.last; ++idx)
            map.addBuff2Obj(idx, host::kSuperArmourBuff);
          break;
      }
    }
  }

  void extras(int wave, bool before, double w) {
    host::MapHost& map = boundMap(state_);
    for (const FixedExtra& e : row_->extras) {
      if (e.wave != wave || e.beforeWave != before)
        continue;
      if (std::optional<int> idx = nextNum123())
        map.addMonster(slot(5), *idx, e.w * w + e.x, e.y, 0);
    }
  }

  // The bosses, their escorts 32 to 34, three counter monsters and, last, the refill check.
  void lastWave(double w) {
    host::MapHost& map = boundMap(state_);
    const std::vector<int>& bosses = row_->bosses;
    for (int boss : bosses) {
      std::array<double, 2> at = *bossPoint(boss);
      map.addMonster(slot(4), boss, at[0], at[1], 0);
    }
    bool has31 = std::find(bosses.begin(), bosses.end(), 31) != bosses.end();
    if (has31)
      map.setObjAttr(31, obj_attr::kDir, 1);
    // Boss 31 gets its armour after the others, as the level's design orders it.
    for (int boss : bosses) {
      if (boss != 31)
        map.addBuff2Obj(boss, host::kSuperArmourBuff);
    }
    if (has31)
      map.addBuff2Obj(31, host::kSuperArmourBuff);
    map.addMonster(slot(3), 32, 3000 - w, 100, 0);
    map.addMonster(slot(2), 33, 3000 - w, 200, 0);
    map.addMonster(slot(2), 34, 3000 - w, 50, 0);
    for (int idx = 32; idx <= 34; ++idx)
      map.setObjAttr(idx, obj_attr::kDir, 1);
    for (auto [k, y] : {std::pair{3, 100.0}, std::pair{1, 200.0}, std::pair{1, 50.0}}) {
      if (std::optional<int> idx = nextNum123())
        map.addMonster(slot(k), *idx, 3100, y, 0);
    }
    map.addEventCheck(evt_check::kCopyTm, 2, "_addMonster2", 0, row_->refillMs);
  }

  State& state_;
  std::shared_ptr<const TemplateRow> row_;
  const Value& num123Slot_;
  int num123_ = 100;
};

}  // namespace

std::optional<std::array<double, 2>> bossPoint(int index) {
  switch (index) {
    case 99:
      return std::array<double, 2>{2700, 150};
    case 31:
      return std::array<double, 2>{2300, 200};
    case 98:
      return std::array<double, 2>{2300, 100};
    default:
      return std::nullopt;
  }
}

void runTemplateModule(State& state, std::shared_ptr<const TemplateRow> row) {
  // Cleared first, so that every start of the level runs the module afresh: a new counter at 100
  // and a new registration of the ambush.
  state.unload(levelPath(row->level));
  state.require("copy/copy_00");

  state.setGlobal("map_res_1", row->background);
  auto ids = Table::make();
  for (int id : row->monsterIds)
    ids->append(id);
  state.setGlobal("monster_id", ids);
  state.setGlobal("monster_num", Table::list({8, 1, 0}));

  auto run = std::make_shared<TemplateRun>(state, row);
  state.define("loadConfig", [run](State&, Args) -> ValueList {
    run->loadConfig();
    return {};
  });
  state.define("newWaveEnemy", [run](State&, Args) -> ValueList {
    run->newWaveEnemy();
    return {};
  });
  state.define("_addMonster2", [run](State&, Args) -> ValueList {
    run->refill();
    return {};
  });
  if (row->ambush) {
    // Registered before its callback exists: the host finds the callback by name when the check
    // fires.
    bool guarded = row->ambush->guard.has_value();
    const char* func = guarded ? "time1" : "_addMonster1";
    boundMap(state).addEventCheck(evt_check::kCopyTm, guarded ? 80 : 1, func, 0,
                                  row->ambush->periodMs);
    state.define(func, [run](State&, Args) -> ValueList {
      run->ambush();
      return {};
    });
  }
  state.define("_num123", [run](State&, Args) -> ValueList { return Value(run->count()); });
  state.define("monsterBeKilled", [](State&, Args) -> ValueList { return {}; });
  state.define("checkBtResult",
               [run](State&, Args) -> ValueList { return Value(run->checkBtResult()); });
  state.define("checkWaveResult",
               [](State& s, Args) -> ValueList { return Value(boundMap(s).getAliveCount() <= 0); });
}

}  // namespace arpg::script::copy
