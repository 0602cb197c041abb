#include "script/copy/editor_level.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/copy/level_api.hpp"

namespace arpg::script::copy {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

std::string levelPath(int number) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "copy/copy_1%03d1", number);
  return buf;
}

int EditorLevelRun::getLookAtPlayerDir(double idx) {
  host::MapHost& map = boundMap(state_);
  return map.getObjPosX(idx) < map.getPlayerPosX() ? 1 : -1;
}

void EditorLevelRun::addMonsterRelativeToPlayer(double mid, double idx, double x, double y,
                                                double top, double right) {
  host::MapHost& map = boundMap(state_);
  double px = std::min(right, std::max(1.0, map.getPlayerPosX() + x));
  double py = std::min(top, std::max(1.0, map.getPlayerPosY() + y));
  map.addMonster(mid, idx, px, py, 0);
}

void EditorLevelRun::place(const Placed& p) {
  host::MapHost& map = boundMap(state_);
  map.addMonster(p.type, p.index, p.x, p.y, 0);
  if (p.facePlayer)
    map.setObjAttr(p.index, obj_attr::kDir, getLookAtPlayerDir(p.index));
  if (p.boss && level_.armourBosses)
    map.addBuff2Obj(p.index, host::kSuperArmourBuff);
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

bool checkWaveResult(State& s, const EditorLevel& level) {
  host::MapHost& map = boundMap(s);
  double kills = map.getKillCount();
  double wave = map.getCurWave();
  std::optional<std::int64_t> at = runtime::toIndex(s.log(), "checkWaveResult", wave);
  if (!at || *at < 1 || static_cast<std::size_t>(*at) > level.waves.size() || wave != *at)
    return false;
  const WaveEnd& end = level.waves[static_cast<std::size_t>(*at) - 1].end;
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

void newWaveEnemy(EditorLevelRun& run) {
  State& s = run.state();
  host::MapHost& map = boundMap(s);
  double wave = map.getCurWave();
  const EditorLevel& level = run.level();
  std::optional<int> at = runtime::toInteger<int>(s.log(), "newWaveEnemy", wave);
  if (!at)
    return;
  if (*at >= 1 && static_cast<std::size_t>(*at) <= level.waves.size() && wave == *at) {
    for (const WaveStep& step : level.waves[static_cast<std::size_t>(*at) - 1].steps) {
      if (const Placed* p = std::get_if<Placed>(&step)) {
        run.place(*p);
      } else {
        const Delayed& d = std::get<Delayed>(step);
        map.addEventCheck(evt_check::kCopyTm, d.n, delayedName(d.n), 0, d.delayMs);
      }
    }
  }
  if (level.onNewWave)
    level.onNewWave(run, *at);
}

void runLevelModule(State& state, const EditorLevel& level) {
  // Cleared first, so that every start of the level runs the module with fresh counters.
  state.unload(levelPath(level.number));
  state.require("copy/copy_00");

  state.setGlobal("map_res_1", level.background);
  auto ids = Table::make();
  for (int id : level.monsterIds)
    ids->append(id);
  state.setGlobal("monster_id", ids);
  state.setGlobal("monster_num",
                  Table::list({level.monsterNum[0], level.monsterNum[1], level.monsterNum[2]}));

  auto run = std::make_shared<EditorLevelRun>(state, level);

  state.define("loadConfig", [&level](State& s, Args) -> ValueList {
    host::MapHost& map = boundMap(s);
    map.setTotalWave(static_cast<double>(level.waves.size()));
    map.setMapRange(1, level.mapRight, 1, level.mapTop);
    for (std::size_t w = 0; w < level.waves.size(); ++w) {
      const WaveRecord& r = level.waves[w];
      map.setWaveRange(static_cast<double>(w + 1), r.startX, r.leftX, r.rightX);
    }
    map.setPlayerPos(level.playerX, level.playerY);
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
  }
  state.define("checkBtResult",
               [&level](State& s, Args) -> ValueList { return Value(checkBtResult(s, level)); });
  state.define("checkWaveResult",
               [&level](State& s, Args) -> ValueList { return Value(checkWaveResult(s, level)); });
  if (level.definesNum123) {
    state.define("_num123", [run](State&, Args) -> ValueList { return Value(run->nextNum123()); });
  }
  if (level.onLoad)
    level.onLoad(*run);
}

}  // namespace

void registerEditorLevel(runtime::ModuleRegistry& registry, const EditorLevel& level) {
  registry.add(levelPath(level.number), [&level](State& s) { runLevelModule(s, level); });
}

}  // namespace arpg::script::copy
