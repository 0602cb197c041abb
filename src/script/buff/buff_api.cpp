#include "script/buff/buff_api.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "host/host_classes.hpp"
#include "runtime/format.hpp"
#include "runtime/script_error.hpp"
#include "runtime/table.hpp"
#include "script/enumeration.hpp"
#include "script/host_call.hpp"

namespace arpg::script::buff {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr std::string_view kPath = "buff/buff_0";

// What the last `bfLazyInit` asked for, so that a callback on a buff that is gone can say
// which one.
struct LastBind {
  double objIdx = 0;
  double buffId = 0;
};

using B = host::BuffHost;
constexpr HostRow<B> kRows[] = {
    hostRow<&B::getObjIdx>("bfGetObjIdx"),
    hostRow<&B::getBuffId>("bfGetBuffId"),
    hostRow<&B::setBuffTime>("bfSetBuffTime"),
    hostRow<&B::addEvent>("bfAddEvent"),
    hostRow<&B::removeEvent>("bfRemoveEvent"),
    hostRow<&B::playEffect>("bfPlayEffect"),
    hostRow<&B::removeEffect>("bfRemoveEffect"),
    hostRow<&B::playEffectLabel>("bfPlayEffectLabel"),
    hostRow<&B::showTip>("bfShowTip"),
    hostRow<&B::setArmorValue>("bfSetArmorValue"),
    hostRow<&B::showArmorEffect>("bfShowArmorEffect"),
    hostRow<&B::damageObjInArea>("bfDamageObjInArea"),
    hostRow<&B::damageObjSelf>("bfDamageObjSelf"),
    hostRow<&B::changeAttr>("bfChangeAttr"),
    hostRow<&B::getTableInt>("bfGetTableInt"),
    hostRow<&B::getTableStr>("bfGetTableStr"),
    hostRow<&B::getRandomInt>("bfGetRandomInt"),
};

void defineEnumerations(State& state) {
  state.setGlobal("eBuffEvtType", enumerationTable(buff_evt::kTable));
  state.setGlobal("eMountPt", enumerationTable(mount_pt::kTable));
  state.setGlobal("eBuffAttr", enumerationTable(buff_attr::kTable));
}

}  // namespace

host::BuffHost& boundBuff(State& state) {
  const Value& bound = state.global("_exBuff");
  if (host::BuffHost* buff = bound.handle().as<host::BuffHost>())
    return *buff;
  if (bound.isText())
    throw runtime::ScriptError("_exBuff is not bound to a buff (no bfLazyInit)");
  const LastBind& last = state.service<LastBind>();
  throw runtime::ScriptError("no buff " + runtime::formatNumber(last.buffId) + " on object " +
                             runtime::formatNumber(last.objIdx));
}

void buffApiModule(State& state) {
  // Cleared first, so that every buff module that loads it defines the API anew.
  state.unload(kPath);
  state.setGlobal("_exBuff", "");

  state.define("bfLazyInit", [](State& s, Args args) -> ValueList {
    double objIdx = runtime::arg(args, 0).number();
    double buffId = runtime::arg(args, 1).number();
    s.service<LastBind>() = LastBind{objIdx, buffId};
    auto& classes = s.service<host::HostClasses>();
    host::BuffHost* buff =
        classes.buffHostInstance ? classes.buffHostInstance(objIdx, buffId) : nullptr;
    // A carrier or buff that no longer exists leaves nothing bound; the callback that follows
    // then reports it and does nothing.
    bindHostHandle(s, "_exBuff", buff);
    return {};
  });

  defineHostRows<B>(state, &boundBuff, kRows);
  defineEnumerations(state);
}

}  // namespace arpg::script::buff
