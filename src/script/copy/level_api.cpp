/*
 * Binds the global `_exMap` to the host's level object, then defines the wrappers through which
 * level scripts call the host and sets four enumeration globals. The wrappers are defined with
 * `boundMap` as their way to the object, so a call goes from the script name through the kept slot
 * of `_exMap` to a `MapHost` method. That slot lives in a service of the state, so it belongs to
 * one state alone. `levelApiModule` has to run first: until it has, `boundMap` raises a
 * ScriptError.
 */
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

// `eObjAttr` is built from `kLevelTable`, while the other three come from a `kTable`: an attribute
// name that levels are to see must stand in that table.
void defineEnumerations(State& state) {
  state.setGlobal("eBtResult", enumerationTable(bt_result::kTable));
  state.setGlobal("eEvtCheckType", enumerationTable(evt_check::kTable));
  state.setGlobal("eObjAttr", enumerationTable(obj_attr::kLevelTable));
  state.setGlobal("eStateId", enumerationTable(host::obj_state::kTable));
}

using M = host::MapHost;
// Pairs a `MapHost` method with the name scripts call it by. The two agree except for
// `PlayBgMusic`, which scripts know as `setBossBgMusic`, so search for a script name by its
// string. A host method without a row here gets no wrapper.
constexpr HostRow<M> kRows[] = {
    // Called by the levels.
    hostRow<&M::getCurWave>("getCurWave"),
    hostRow<&M::setTotalWave>("setTotalWave"),
    hostRow<&M::setMapRange>("setMapRange"),
    hostRow<&M::setWaveRange>("setWaveRange"),
    hostRow<&M::addMonster>("addMonster"),
    hostRow<&M::addNpc>("addNpc"),
    hostRow<&M::showTip>("showTip"),
    hostRow<&M::setCopyTime>("setCopyTime"),
    hostRow<&M::setWaveTime>("setWaveTime"),
    hostRow<&M::setPlayerPos>("setPlayerPos"),
    hostRow<&M::getPlayerPosX>("getPlayerPosX"),
    hostRow<&M::getPlayerPosY>("getPlayerPosY"),
    hostRow<&M::getObjPosX>("getObjPosX"),
    hostRow<&M::getObjPosY>("getObjPosY"),
    hostRow<&M::addEventCheck>("addEventCheck"),
    hostRow<&M::removeEventCheck>("removeEventCheck"),
    hostRow<&M::addBuff2Obj>("addBuff2Obj"),
    hostRow<&M::addBuff2Player>("addBuff2Player"),
    hostRow<&M::setObjAttr>("setObjAttr"),
    hostRow<&M::isObjAlive>("isObjAlive"),
    hostRow<&M::getAliveCount>("getAliveCount"),
    hostRow<&M::getKillCount>("getKillCount"),
    hostRow<&M::addTransit>("addTransit"),
    hostRow<&M::getRandomInt>("getRandomInt"),
    hostRow<&M::getWindowWidth>("getWindowWidth"),
    hostRow<&M::doScavenger>("doScavenger"),
    // The rest of what the host offers.
    hostRow<&M::setCurRange>("setCurRange"),
    hostRow<&M::loadMonster>("loadMonster"),
    hostRow<&M::addAdventurer>("addAdventurer"),
    hostRow<&M::addCardPlayer>("addCardPlayer"),
    hostRow<&M::addTowerMonster>("addTowerMonster"),
    hostRow<&M::hideObject>("hideObject"),
    hostRow<&M::showObject>("showObject"),
    hostRow<&M::removeObject>("removeObject"),
    hostRow<&M::killMonster>("killMonster"),
    hostRow<&M::triggerSkill>("triggerSkill"),
    hostRow<&M::addBuff2All>("addBuff2All"),
    hostRow<&M::getObjAttr>("getObjAttr"),
    hostRow<&M::getPlayerAttr>("getPlayerAttr"),
    hostRow<&M::getAliveCountById>("getAliveCountById"),
    hostRow<&M::getObjCamp>("getObjCamp"),
    hostRow<&M::setObjCamp>("setObjCamp"),
    hostRow<&M::getObjState>("getObjState"),
    hostRow<&M::setObjPartImage>("setObjPartImage"),
    hostRow<&M::setObjAllImage>("setObjAllImage"),
    hostRow<&M::getPlayerIdx>("getPlayerIdx"),
    hostRow<&M::getLeaderIdx>("getLeaderIdx"),
    hostRow<&M::getPartner1Idx>("getPartner1Idx"),
    hostRow<&M::getPartner2Idx>("getPartner2Idx"),
    hostRow<&M::addCopyTime>("addCopyTime"),
    hostRow<&M::curWaveEnd>("curWaveEnd"),
    hostRow<&M::showTransit>("showTransit"),
    hostRow<&M::removeTransit>("removeTransit"),
    hostRow<&M::getRandomFloat>("getRandomFloat"),
    hostRow<&M::PlayBgMusic>("setBossBgMusic"),
    hostRow<&M::addLookAt>("addLookAt"),
    hostRow<&M::removeLookAt>("removeLookAt"),
    hostRow<&M::removeAllLookAt>("removeAllLookAt"),
    hostRow<&M::bulletTime>("bulletTime"),
    hostRow<&M::setBtResult>("setBtResult"),
    hostRow<&M::doScavenger2>("doScavenger2"),
    hostRow<&M::setExpTowerHigh>("setExpTowerHigh"),
    hostRow<&M::expTowerWin>("expTowerWin"),
    hostRow<&M::expTowerLose>("expTowerLose"),
    hostRow<&M::expTowerDown>("expTowerDown"),
    hostRow<&M::loadFloorMonsters>("loadFloorMonsters"),
    hostRow<&M::expTowerHardMode>("expTowerHardMode"),
    hostRow<&M::caskHurdleHardMode>("caskHurdleHardMode"),
    hostRow<&M::setResultScore>("setResultScore"),
};

// The slot of `_exMap`, kept once the module has bound it: every call of a level into its level
// object reads it, and a slot stays valid for the life of the state.
struct BoundMapSlot {
  // Null until `levelApiModule` has run on this state.
  const Value* slot = nullptr;
};

}  // namespace

host::MapHost& boundMap(State& state) {
  // The handle is read through the slot on every call and the `MapHost` pointer is not kept, so a
  // new binding of `_exMap` takes effect at the next call. A slot not yet set and a handle that
  // yields no object end in the same error.
  const Value* slot = state.service<BoundMapSlot>().slot;
  host::MapHost* map = slot ? slot->handle().as<host::MapHost>() : nullptr;
  if (!map)
    throw runtime::ScriptError("_exMap is not bound to a level object");
  return *map;
}

void levelApiModule(State& state) {
  // Cleared first, so that every load binds the handle again.
  state.unload(kPath);
  auto& classes = state.service<host::HostClasses>();
  // A host may have set no `mapHostInstance`. The handle is then bound to null and the module goes
  // on loading; the error comes when a wrapper first asks `boundMap` for the object.
  bindHostHandle(state, "_exMap", classes.mapHostInstance ? classes.mapHostInstance() : nullptr);
  // Taken after the bind, so that it refers to the global that now holds the handle.
  state.service<BoundMapSlot>().slot = &state.globalRef("_exMap");
  defineHostRows<M>(state, &boundMap, kRows);
  defineEnumerations(state);
}

}  // namespace arpg::script::copy
