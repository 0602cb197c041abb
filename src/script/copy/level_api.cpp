#include "script/copy/level_api.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "host/host_classes.hpp"
#include "runtime/script_error.hpp"
#include "runtime/table.hpp"
#include "script/enumeration.hpp"
#include "script/host_call.hpp"

namespace arpg::script::copy {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr std::string_view kPath = "copy/copy_0";

template <class R, class... P>
void wrap(State& state, std::string_view name, R (host::MapHost::*op)(P...)) {
  defineHostWrapper(state, name, &boundMap, op);
}

void defineEnumerations(State& state) {
  state.setGlobal("eBtResult", enumerationTable(bt_result::kTable));
  state.setGlobal("eEvtCheckType", enumerationTable(evt_check::kTable));
  state.setGlobal("eObjAttr", enumerationTable(obj_attr::kLevelTable));
  state.setGlobal("eStateId", enumerationTable(host::obj_state::kTable));
}

void defineWrappers(State& state) {
  using M = host::MapHost;
  // Called by the levels.
  wrap(state, "getCurWave", &M::getCurWave);
  wrap(state, "setTotalWave", &M::setTotalWave);
  wrap(state, "setMapRange", &M::setMapRange);
  wrap(state, "setWaveRange", &M::setWaveRange);
  wrap(state, "addMonster", &M::addMonster);
  wrap(state, "addNpc", &M::addNpc);
  wrap(state, "showTip", &M::showTip);
  wrap(state, "setCopyTime", &M::setCopyTime);
  wrap(state, "setWaveTime", &M::setWaveTime);
  wrap(state, "setPlayerPos", &M::setPlayerPos);
  wrap(state, "getPlayerPosX", &M::getPlayerPosX);
  wrap(state, "getPlayerPosY", &M::getPlayerPosY);
  wrap(state, "getObjPosX", &M::getObjPosX);
  wrap(state, "getObjPosY", &M::getObjPosY);
  wrap(state, "addEventCheck", &M::addEventCheck);
  wrap(state, "removeEventCheck", &M::removeEventCheck);
  wrap(state, "addBuff2Obj", &M::addBuff2Obj);
  wrap(state, "addBuff2Player", &M::addBuff2Player);
  wrap(state, "setObjAttr", &M::setObjAttr);
  wrap(state, "isObjAlive", &M::isObjAlive);
  wrap(state, "getAliveCount", &M::getAliveCount);
  wrap(state, "getKillCount", &M::getKillCount);
  wrap(state, "addTransit", &M::addTransit);
  wrap(state, "getRandomInt", &M::getRandomInt);
  wrap(state, "getWindowWidth", &M::getWindowWidth);
  wrap(state, "doScavenger", &M::doScavenger);
  // The rest of what the host offers.
  wrap(state, "setCurRange", &M::setCurRange);
  wrap(state, "loadMonster", &M::loadMonster);
  wrap(state, "addAdventurer", &M::addAdventurer);
  wrap(state, "addCardPlayer", &M::addCardPlayer);
  wrap(state, "addTowerMonster", &M::addTowerMonster);
  wrap(state, "hideObject", &M::hideObject);
  wrap(state, "showObject", &M::showObject);
  wrap(state, "removeObject", &M::removeObject);
  wrap(state, "killMonster", &M::killMonster);
  wrap(state, "triggerSkill", &M::triggerSkill);
  wrap(state, "addBuff2All", &M::addBuff2All);
  wrap(state, "getObjAttr", &M::getObjAttr);
  wrap(state, "getPlayerAttr", &M::getPlayerAttr);
  wrap(state, "getAliveCountById", &M::getAliveCountById);
  wrap(state, "getObjCamp", &M::getObjCamp);
  wrap(state, "setObjCamp", &M::setObjCamp);
  wrap(state, "getObjState", &M::getObjState);
  wrap(state, "setObjPartImage", &M::setObjPartImage);
  wrap(state, "setObjAllImage", &M::setObjAllImage);
  wrap(state, "getPlayerIdx", &M::getPlayerIdx);
  wrap(state, "getLeaderIdx", &M::getLeaderIdx);
  wrap(state, "getPartner1Idx", &M::getPartner1Idx);
  wrap(state, "getPartner2Idx", &M::getPartner2Idx);
  wrap(state, "addCopyTime", &M::addCopyTime);
  wrap(state, "curWaveEnd", &M::curWaveEnd);
  wrap(state, "showTransit", &M::showTransit);
  wrap(state, "removeTransit", &M::removeTransit);
  wrap(state, "getRandomFloat", &M::getRandomFloat);
  wrap(state, "setBossBgMusic", &M::PlayBgMusic);
  wrap(state, "addLookAt", &M::addLookAt);
  wrap(state, "removeLookAt", &M::removeLookAt);
  wrap(state, "removeAllLookAt", &M::removeAllLookAt);
  wrap(state, "bulletTime", &M::bulletTime);
  wrap(state, "setBtResult", &M::setBtResult);
  wrap(state, "doScavenger2", &M::doScavenger2);
  wrap(state, "setExpTowerHigh", &M::setExpTowerHigh);
  wrap(state, "expTowerWin", &M::expTowerWin);
  wrap(state, "expTowerLose", &M::expTowerLose);
  wrap(state, "expTowerDown", &M::expTowerDown);
  wrap(state, "loadFloorMonsters", &M::loadFloorMonsters);
  wrap(state, "expTowerHardMode", &M::expTowerHardMode);
  wrap(state, "caskHurdleHardMode", &M::caskHurdleHardMode);
  wrap(state, "setResultScore", &M::setResultScore);
}

}  // namespace

host::MapHost& boundMap(State& state) {
  host::MapHost* map = state.global("_exMap").handle().as<host::MapHost>();
  if (!map)
    throw runtime::ScriptError("_exMap is not bound to a level object");
  return *map;
}

void levelApiModule(State& state) {
  // Cleared first, so that every load binds the handle again.
  state.unload(kPath);
  auto& classes = state.service<host::HostClasses>();
  host::MapHost* map = classes.mapHostInstance ? classes.mapHostInstance() : nullptr;
  state.setGlobal("_exMap", map ? Value(runtime::HostHandle::of(map)) : Value());
  defineWrappers(state);
  defineEnumerations(state);
}

}  // namespace arpg::script::copy
