/*
 * Turns an EditorLevel, which is plain data, into the global functions that the host calls by name
 * while a level runs. runLevelModule defines them and registers the level's own checks; loadConfig
 * then sets up the map, newWaveEnemy places a wave and registers its timers, and checkWaveResult
 * and checkBtResult answer whether the wave or the level is over. Closures that need changing
 * state share one EditorLevelRun, which carries counters, action counts and reusable order records
 * between calls. A check that fires goes through fire and act to place and giveOrder.
 */
#include "script/copy/editor_level.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/copy/level_api.hpp"
#include "script/xx_global.hpp"

namespace arpg::script::copy {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

// The number is padded to three digits between two fixed ones: 2 gives copy/copy_10021. A longer
// number is not cut.
std::string levelPath(int number) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "copy/copy_1%03d1", number);
  return buf;
}

int EditorLevelRun::getLookAtPlayerDir(double idx) {
  host::MapHost& map = boundMap(state_);
  return map.getObjPosX(idx) < map.getPlayerPosX() ? 1 : -1;
}

// The position is clamped after the offset is added: a player at x 320 and an offset of -400 give
// -80, raised to 1. The upper bound is applied last and wins if it lies below 1.
void EditorLevelRun::addMonsterRelativeToPlayer(double mid, double idx, double x, double y,
                                                double top, double right) {
  host::MapHost& map = boundMap(state_);
  double px = std::min(right, std::max(1.0, map.getPlayerPosX() + x));
  double py = std::min(top, std::max(1.0, map.getPlayerPosY() + y));
  map.addMonster(mid, idx, px, py, 0);
}

void EditorLevelRun::place(const Placed& p) {
  PlayerPoint player;
  place(p, player);
}

// The base point comes first, then the random offset, then the limits, so a random step cannot
// carry the monster past maxX or maxY. With a base x of 420, a random 30 and maxX 400, it lands at
// 400.
void EditorLevelRun::place(const Placed& p, PlayerPoint& player) {
  host::MapHost& map = boundMap(state_);
  double index = p.index;
  // Drawn once and kept, because the attribute and buff calls below must address the monster just
  // added.
  if (p.indexFrom == Placed::IndexFrom::Num123)
    index = nextNum123();
  else if (p.indexFrom == Placed::IndexFrom::MonsterIdx)
    index = getMonsterIdx();
  double x = p.x;
  double y = p.y;
  if (p.at == Placed::At::Player || p.at == Placed::At::PlayerY) {
    if (p.at == Placed::At::Player) {
      if (!player.x)
        player.x = map.getPlayerPosX();
      x += *player.x;
    }
    if (!player.y)
      player.y = map.getPlayerPosY();
    y += *player.y;
  } else if (p.at == Placed::At::Object) {
    x += map.getObjPosX(p.object);
    y += map.getObjPosY(p.object);
  }
  if (p.randomX)
    x += map.getRandomInt(p.randomX->lo, p.randomX->hi);
  if (p.randomY)
    y += map.getRandomInt(p.randomY->lo, p.randomY->hi);
  if (p.minX)
    x = std::max(*p.minX, x);
  if (p.maxX)
    x = std::min(*p.maxX, x);
  if (p.minY)
    y = std::max(*p.minY, y);
  if (p.maxY)
    y = std::min(*p.maxY, y);
  map.addMonster(p.type, index, x, y, p.showMs);
  if (p.facePlayer)
    map.setObjAttr(index, obj_attr::kDir, getLookAtPlayerDir(index));
  // Written after facePlayer, so a fixed direction wins when both are given.
  if (p.dir)
    map.setObjAttr(index, obj_attr::kDir, *p.dir);
  if (p.boss && level_->armourBosses)
    map.addBuff2Obj(index, host::kSuperArmourBuff);
}

void EditorLevelRun::act(const Deed& deed) {
  host::MapHost& map = boundMap(state_);
  if (deed.tip)
    map.showTip(deed.tip->ms, deed.tip->text);
  PlayerPoint player;
  // Spawns come before armour and orders, which may name an index that this deed has just placed.
  for (const Placed& p : deed.spawns)
    place(p, player);
  for (int idx : deed.armour)
    map.addBuff2Obj(idx, host::kSuperArmourBuff);
  for (int idx : deed.orders)
    giveOrder(idx);
}

namespace {

// Whether an order's record holds the keys a fresh one would after the bus's dispatch, in the
// same order, and nothing else a reader could see.
bool keysAsDispatched(const Table& order) {
  static const Value kKeys[] = {"skillIdx", "idx", "eventGroup", "eventType"};
  if (order.length() != 0 || order.prototype())
    return false;
  std::size_t n = 0;
  bool same = true;
  order.forEach([&](const Value& key, const Value&) {
    // The scan cannot be stopped early, so n may pass the last name; the bound is tested before
    // kKeys is read.
    same = same && n < std::size(kKeys) && key == kKeys[n];
    ++n;
  });
  return same && n == std::size(kKeys);
}

}  // namespace

// The keys of every order record, in their order (skillIdx, idx and the bus's two), none nil.
constexpr char kOrderShape = 0;

void EditorLevelRun::giveOrder(int idx) {
  static const Value kGroup("copy");
  static const Value kType("atk");
  // The reference is fetched once, but the function behind it is read for every order, so
  // replacing dispatchEvent during the level takes effect.
  if (!dispatch_)
    dispatch_ = &state_.globalRef("dispatchEvent");
  const runtime::FunctionPtr& fn = dispatch_->function();
  if (!fn || !fn->call.target<DispatchEventCall>()) {
    // Another function under the name (or none, which raises the error of a call by name).
    TablePtr event = Table::make();
    event->set("skillIdx", 0);
    event->set("idx", idx);
    state_.invokeGlobal("dispatchEvent", {kGroup, kType, Value(event)});
    return;
  }
  // The bus's own dispatch, which sets the bus's keys before any listener reads the record: a
  // record kept from an earlier order then reads as a fresh one.
  TablePtr event = orderRecord();
  static const Value kSkillKey("skillIdx");
  static const Value kIdxKey("idx");
  event->setOwnAt(kSkillKey, Value(0), skillAt_);
  event->setOwnAt(kIdxKey, Value(idx), idxAt_);
  // Every order has the same keys, and no one but the bus's listeners sees it: they may keep a
  // share of it.
  eventBus(state_).dispatch(state_, kGroup, kType, event, &kOrderShape);
}

TablePtr EditorLevelRun::orderRecord() {
  for (const TablePtr& order : orders_) {
    // A count of 1 means that only orders_ holds the record. While giveOrder dispatches, its own
    // share makes it 2, so an order given from inside a listener gets another record and does not
    // overwrite the first.
    if (order.use_count() == 1 && keysAsDispatched(*order))
      return order;
  }
  // Held by more listeners than a level has: the oldest is left to them.
  constexpr std::size_t kMostKept = 64;
  if (orders_.size() == kMostKept)
    orders_.erase(orders_.begin());
  return orders_.emplace_back(Table::make());
}

// The function name passed here must be the one that defineCheck defines. Health checks pass an
// object and a percentage; both timer kinds pass 0 and a period in the same places, under kCopyTm.
void EditorLevelRun::registerCheck(const LevelCheck& check) {
  host::MapHost& map = boundMap(state_);
  if (check.kind == LevelCheck::Kind::Health)
    map.addEventCheck(evt_check::kObjHp, check.id, check.func, check.object, check.percent);
  else
    map.addEventCheck(evt_check::kCopyTm, check.id, check.func, 0, check.period);
}

void EditorLevelRun::fire(const LevelCheck& check) {
  host::MapHost& map = boundMap(state_);
  bool alive = !check.ifAlive || map.isObjAlive(*check.ifAlive) == true;
  switch (check.kind) {
    case LevelCheck::Kind::Health:
      act(check.deed);
      return;
    case LevelCheck::Kind::Once:
      // The check is removed below whether or not the deed ran, so a dead object uses up the
      // single chance.
      if (alive)
        act(check.deed);
      map.removeEventCheck(evt_check::kCopyTm, check.id);
      return;
    case LevelCheck::Kind::Timer:
      break;
  }
  // A dead object ends the call before the count moves, so counting goes on from the same number
  // if a later firing finds it alive.
  if (!alive)
    return;
  int& counter = counters_[check.counter];
  int value = ++counter;
  // Read at most once, before any deed runs, and only if some tier asks for it; the loop below
  // relies on that when it dereferences wave.
  std::optional<double> wave;
  for (const Tier& tier : check.tiers) {
    if (tier.wave && !wave)
      wave = map.getCurWave();
  }
  for (const Tier& tier : check.tiers) {
    if (tier.wave && *wave != *tier.wave)
      continue;
    // With first 3 and every 2 the tier matches counts 3, 5 and 7; a last of 6 leaves out 7. The
    // value of every divides here and must not be 0.
    if (value < tier.first || (value - tier.first) % tier.every != 0)
      continue;
    if (tier.last && value > *tier.last)
      continue;
    // The first matching tier acts and ends the loop, so the order of the tiers is their priority.
    // The action count belongs to the check, so a limit of 2 removes it after two deeds from
    // whichever tiers.
    act(tier.deed);
    int& done = actions_[&check];
    ++done;
    if (check.limit && done >= *check.limit)
      map.removeEventCheck(evt_check::kCopyTm, check.id);
    break;
  }
  // Tested even when no tier matched. A reset of 5 makes the count run from 1 to 5 and then start
  // at 1 again.
  if (check.reset && value >= *check.reset)
    counter = 0;
}

namespace {

std::string delayedName(int n) {
  return "_copyAddMonster" + std::to_string(n);
}

bool waveTestHolds(const WinRule& rule, double wave) {
  return rule.waveTest == WinRule::WaveTest::Equal ? wave == rule.wave : wave >= rule.wave;
}

int checkBtResult(State& s, const EditorLevel& level) {
  host::MapHost& map = boundMap(s);
  const WinRule& rule = level.win;
  switch (rule.kind) {
    case WinRule::Kind::OnlyLastWave:
      return bt_result::kNull;
    case WinRule::Kind::BossesDead:
      for (int boss : rule.bosses) {
        // Only a plain false counts as dead. The wave is tested once per boss, so the list needs
        // at least one boss for the wave to matter.
        if (map.isObjAlive(boss) != false)
          return bt_result::kNull;
        if (!waveTestHolds(rule, map.getCurWave()))
          return bt_result::kNull;
      }
      return bt_result::kWin;
    case WinRule::Kind::KillCountIs:
      if (map.getKillCount() != rule.kills)
        return bt_result::kNull;
      return waveTestHolds(rule, map.getCurWave()) ? bt_result::kWin : bt_result::kNull;
  }
  return bt_result::kNull;
}

bool endHolds(host::MapHost& map, const WaveEnd& end, double kills) {
  switch (end.kind) {
    case WaveEnd::Kind::Kills:
      return kills >= end.value;
    case WaveEnd::Kind::BossDead:
      return map.isObjAlive(end.value) == false;
    case WaveEnd::Kind::NoneAlive:
      return map.getAliveCount() <= 0;
    case WaveEnd::Kind::Never:
      return false;
  }
  return false;
}

// The rule of the wave `wave` names, or none for a wave number without one.
const WaveEnd* endOf(State& s, const EditorLevel& level, double wave) {
  std::optional<std::int64_t> at = runtime::toIndex(s.log(), "checkWaveResult", wave);
  // Waves count from 1, so wave 3 reads waves[2]; the last test rejects a fraction such as 1.5,
  // which has no rule.
  if (!at || *at < 1 || static_cast<std::size_t>(*at) > level.waves.size() || wave != *at)
    return nullptr;
  return &level.waves[static_cast<std::size_t>(*at) - 1].end;
}

bool checkWaveResult(EditorLevelRun& run) {
  State& s = run.state();
  const EditorLevel& level = run.level();
  // Filler is placed on every call, before the counts are read, so asking for the result also
  // changes the map.
  for (const Placed& p : level.filler)
    run.place(p);
  host::MapHost& map = boundMap(s);
  if (level.form == EditorLevel::Form::Editor) {
    double kills = map.getKillCount();
    const WaveEnd* end = endOf(s, level, map.getCurWave());
    return end && endHolds(map, *end, kills);
  }
  bool everyWaveOnTheAliveCount =
      std::all_of(level.waves.begin(), level.waves.end(),
                  [](const WaveRecord& w) { return w.end.kind == WaveEnd::Kind::NoneAlive; });
  if (everyWaveOnTheAliveCount)
    return map.getAliveCount() <= 0;
  const WaveEnd* end = endOf(s, level, map.getCurWave());
  if (!end)
    return false;
  return endHolds(map, *end, end->kind == WaveEnd::Kind::Kills ? map.getKillCount() : 0);
}

void newWaveEnemy(EditorLevelRun& run) {
  State& s = run.state();
  host::MapHost& map = boundMap(s);
  double wave = map.getCurWave();
  const EditorLevel& level = run.level();
  std::optional<int> at = runtime::toInteger<int>(s.log(), "newWaveEnemy", wave);
  if (!at)
    return;
  if (*at >= 1 && static_cast<std::size_t>(*at) <= level.waves.size() && wave == *at) {
    const WaveRecord& record = level.waves[static_cast<std::size_t>(*at) - 1];
    if (record.tip)
      map.showTip(record.tip->ms, record.tip->text);
    for (const WaveStep& step : record.steps) {
      if (const Placed* p = std::get_if<Placed>(&step)) {
        run.place(*p);
      } else {
        // A delayed monster is not placed here: a timer of delayMs calls the function that
        // runLevelModule defined for its number.
        const Delayed& d = std::get<Delayed>(step);
        map.addEventCheck(evt_check::kCopyTm, d.n, delayedName(d.n), 0, d.delayMs);
      }
    }
    for (int idx : record.armour)
      map.addBuff2Obj(idx, host::kSuperArmourBuff);
    for (const LevelCheck& check : record.checks)
      run.registerCheck(check);
  }
}

// The closure shares ownership of the run but holds the check by reference, so the check must stay
// in place as long as the function can be called.
void defineCheck(State& state, const std::shared_ptr<EditorLevelRun>& run,
                 const LevelCheck& check) {
  state.define(check.func, [run, &check](State&, Args) -> ValueList {
    run->fire(check);
    return {};
  });
}

}  // namespace

void runLevelModule(State& state, std::shared_ptr<const EditorLevel> shared,
                    std::string_view path) {
  const EditorLevel& level = *shared;
  // Cleared first, so that every start of the level runs the module with fresh counters.
  state.unload(path);
  state.require("copy/copy_00");

  state.setGlobal("map_res_1", level.background);
  auto ids = Table::make();
  for (int id : level.monsterIds)
    ids->append(id);
  state.setGlobal("monster_id", ids);
  state.setGlobal("monster_num",
                  Table::list({level.monsterNum[0], level.monsterNum[1], level.monsterNum[2]}));

  auto run = std::make_shared<EditorLevelRun>(state, shared);

  // The checks registered while the module loads come first, before `loadConfig`; the host
  // looks their functions up by name only when they fire.
  for (const LevelCheck& check : level.checks)
    run->registerCheck(check);

  state.define("loadConfig", [shared](State& s, Args) -> ValueList {
    const EditorLevel& l = *shared;
    host::MapHost& map = boundMap(s);
    map.setTotalWave(static_cast<double>(l.waves.size()));
    map.setMapRange(1, l.mapRight, 1, l.mapTop);
    for (std::size_t w = 0; w < l.waves.size(); ++w) {
      const WaveRecord& r = l.waves[w];
      map.setWaveRange(static_cast<double>(w + 1), r.startX, r.leftX, r.rightX);
    }
    if (l.copyTime)
      map.setCopyTime(*l.copyTime);
    if (l.waveTime)
      map.setWaveTime(*l.waveTime);
    map.setPlayerPos(l.playerX, l.playerY);
    return {};
  });
  state.define("newWaveEnemy", [run](State&, Args) -> ValueList {
    newWaveEnemy(*run);
    return {};
  });
  for (const WaveRecord& wave : level.waves) {
    for (const WaveStep& step : wave.steps) {
      const Delayed* d = std::get_if<Delayed>(&step);
      if (!d)
        continue;
      state.define(delayedName(d->n), [run, d](State& s, Args) -> ValueList {
        run->place(d->monster);
        boundMap(s).removeEventCheck(evt_check::kCopyTm, d->n);
        return {};
      });
    }
    for (const LevelCheck& check : wave.checks)
      defineCheck(state, run, check);
  }
  for (const LevelCheck& check : level.checks)
    defineCheck(state, run, check);
  state.define("checkBtResult",
               [shared](State& s, Args) -> ValueList { return Value(checkBtResult(s, *shared)); });
  state.define("checkWaveResult",
               [run](State&, Args) -> ValueList { return Value(checkWaveResult(*run)); });
  if (level.definesMonsterBeKilled)
    state.define("monsterBeKilled", [](State&, Args) -> ValueList { return {}; });
  if (level.definesNum123) {
    state.define("_num123", [run](State&, Args) -> ValueList { return Value(run->nextNum123()); });
  }
  if (level.summon) {
    state.define("doSummon", [run](State&, Args a) -> ValueList {
      // A copy, since the object is chosen per call and the level's data stays unchanged. An
      // argument that is missing or not a number selects object 0.
      Placed p = *run->level().summon;
      p.at = Placed::At::Object;
      p.object = a.size() > 0 && a[0].isNumber() ? a[0].number() : 0;
      run->place(p);
      return {};
    });
  }
  // Runs last, when the globals and functions above are in place, so it can use or replace them.
  if (level.onLoad)
    level.onLoad(*run);
}

}  // namespace arpg::script::copy
