#include "script/ai_obj/ai_api.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host_classes.hpp"
#include "runtime/format.hpp"
#include "runtime/script_error.hpp"
#include "runtime/table.hpp"
#include "script/enumeration.hpp"
#include "script/host_call.hpp"

namespace arpg::script::ai_obj {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr std::string_view kPath = "ai_obj/ai_0";
constexpr double kNoEnemyStandMs = 2000;

// The slot of `_exAIObj`, resolved once: the library reaches the bound object on every frame.
struct Binding {
  const Value* handle = nullptr;
};

const Value& handleSlot(State& state) {
  Binding& b = state.service<Binding>();
  if (!b.handle)
    b.handle = &state.globalRef("_exAIObj");
  return *b.handle;
}

void defineWrappers(State& state) {
  using H = host::ObjHost;
  auto w = [&state](std::string_view name, auto op) {
    defineHostWrapper(state, name, &boundAi, op);
  };
  w("aiGetObjID", &H::aiGetObjID);
  w("aiGetObjIdx", &H::aiGetObjIdx);
  w("aiGetPlayerIdx", &H::aiGetPlayerIdx);
  w("aiGetCurHpPer", &H::aiGetCurHpPer);
  w("aiIsObjDead", &H::aiIsObjDead);
  w("aiIsLeader", &H::aiIsLeader);
  w("aiGetObjCamp", &H::aiGetObjCamp);
  w("aiGetObjRank", &H::aiGetObjRank);
  w("aiCanBeTarget", &H::aiCanBeTarget);
  w("aiGetTimer", &H::aiGetTimer);
  w("aiCanWander", &H::aiCanWander);
  w("aiGetObjPosX", &H::aiGetObjPosX);
  w("aiGetObjPosY", &H::aiGetObjPosY);
  w("aiGetObjDir", &H::aiGetObjDir);
  w("aiChangeDir", &H::aiChangeDir);
  w("aiGetObjSpeed", &H::aiGetObjSpeed);
  w("aiSetObjSpeed", &H::aiSetObjSpeed);
  w("aiMapRangeTop", &H::aiMapRangeTop);
  w("aiMapRangeBottom", &H::aiMapRangeBottom);
  w("aiMapRangeLeft", &H::aiMapRangeLeft);
  w("aiMapRangeRight", &H::aiMapRangeRight);
  w("aiScreenLeft", &H::aiScreenLeft);
  w("aiScreenRight", &H::aiScreenRight);
  w("aiGetTarget", &H::aiGetTarget);
  w("aiSetTarget", &H::aiSetTarget);
  w("aiGetTargetByDistMin", &H::aiGetTargetByDistMin);
  w("aiWhoHurtMe", &H::aiWhoHurtMe);
  w("aiPlayAction", &H::aiPlayAction);
  w("aiStand", &H::aiStand);
  w("aiCanSkillPerform", &H::aiCanSkillPerform);
  w("aiGetSkillByRandom", &H::aiGetSkillByRandom);
  w("aiGetSkillByCD", &H::aiGetSkillByCD);
  w("aiGetSkillByWeight", &H::aiGetSkillByWeight);
  w("aiSkillRangeX", &H::aiSkillRangeX);
  w("aiSkillRangeY", &H::aiSkillRangeY);
  w("aiGetSkillRate", &H::aiGetSkillRate);
  w("aiArrive", &H::aiArrive);
  w("aiEscapeObj", &H::aiEscapeObj);
  w("aiClearAction", &H::aiClearAction);
  w("aiCheckAtkChance", &H::aiCheckAtkChance);
  w("aiStoryTalk", &H::aiStoryTalk);
  w("aiShowTalk", &H::aiShowTalk);
  w("aiGetRandomInt", &H::aiGetRandomInt);
  w("aiGetRandomFloat", &H::aiGetRandomFloat);
  w("aiGetRandom", &H::aiGetRandom);
  w("aiAddEvent", &H::aiAddEvent);
  w("aiRemoveEvent", &H::aiRemoveEvent);

  state.define("aiLazyInit", [](State& s, Args a) -> ValueList {
    aiLazyInit(s, runtime::arg(a, 0).number());
    return {};
  });
  state.define("aiSetObjPos", [](State& s, Args a) -> ValueList {
    aiSetObjPos(s, runtime::arg(a, 0).number(), runtime::arg(a, 1).number());
    return {};
  });
  state.define("aiWander", [](State& s, Args a) -> ValueList {
    const Value& act = runtime::arg(a, 1);
    aiWander(s, runtime::arg(a, 0).number(), act.isNil() ? kActRun : act.number());
    return {};
  });
  state.define("aiAttackObj", [](State& s, Args a) -> ValueList {
    std::optional<bool> r =
        aiAttackObj(s, runtime::arg(a, 0).number(), runtime::arg(a, 1).number());
    return r ? ValueList(Value(*r)) : ValueList();
  });
  state.define("aiWhoHurtByMe", [](State& s, Args) -> ValueList {
    std::vector<double> ids;
    boundAi(s).aiWhoHurtByMe(ids);
    // The host's answer replaces the list that an earlier call left.
    auto list = Table::make();
    for (double id : ids)
      list->append(id);
    s.setGlobal("targetIds", list);
    return Value(list);
  });
}

void defineTables(State& state) {
  state.setGlobal("aiAtkInterval", kAiAtkInterval);
  auto rules = Table::make();
  for (std::string_view rule : host::kTargetRules)
    rules->append(rule);
  state.setGlobal("enum_target", rules);
  state.setGlobal("eAIEvtType", enumerationTable(ai_evt_type::kTable));
  state.setGlobal("eAIAttr", enumerationTable(host::obj_attr::kTable));
  state.setGlobal("eAIRank", enumerationTable(host::rank::kTable));
  state.setGlobal("eAICamp", enumerationTable(ai_camp::kTable));
}

void defineEventData(State& state) {
  state.define("pushEvtData", [](State& s, Args a) -> ValueList {
    s.log().write("------aiEvtData pair " + runtime::formatNumber(double(a.size())) + "-----");
    if (a.size() % 2 != 0) {
      s.log().write("------aiEvtData not in pair-----");
      return {};
    }
    TablePtr data = s.global("aiEvtData").table();
    if (!data) {
      data = Table::make();
      s.setGlobal("aiEvtData", data);
    }
    for (std::size_t i = 0; i < a.size(); i += 2)
      data->set(a[i], a[i + 1]);
    return {};
  });
  state.define("popEvtData", [](State& s, Args) -> ValueList {
    if (TablePtr data = s.global("aiEvtData").table()) {
      data->forEach([&s](const Value& k, const Value& v) {
        s.log().write("aiEvtData :" + runtime::toText(k) + " " + runtime::toText(v));
      });
    }
    s.setGlobal("aiEvtData", Table::make());
    return {};
  });
}

}  // namespace

host::ObjHost& boundAi(State& state) {
  host::ObjHost* h = handleSlot(state).handle().as<host::ObjHost>();
  if (!h)
    throw runtime::ScriptError("_exAIObj is not bound to an AI object");
  return *h;
}

void aiLazyInit(State& state, double objIdx) {
  auto& classes = state.service<host::HostClasses>();
  host::ObjHost* h = classes.objHostInstance ? classes.objHostInstance(objIdx) : nullptr;
  if (!h) {
    state.log().write("aiLazyInit: no AI object " + runtime::formatNumber(objIdx));
    state.setGlobal("_exAIObj", "");
    return;
  }
  state.setGlobal("_exAIObj", runtime::HostHandle::of(h));
}

void aiSetObjPos(State& state, double x, double y) {
  host::ObjHost& h = boundAi(state);
  double clamped = std::max(h.aiMapRangeBottom(), std::min(h.aiMapRangeTop(), y));
  h.aiSetObjPos(x, clamped);
}

void aiWander(State& state, double tm, double actType) {
  boundAi(state).aiWander(tm, actType);
}

std::optional<bool> aiAttackObj(State& state, double objIdx, double skIdx) {
  host::ObjHost& h = boundAi(state);
  if (h.aiGetTargetByDistMin() > 0)
    return h.aiAttackObj(objIdx, skIdx);
  h.aiStand(kNoEnemyStandMs);
  return std::nullopt;
}

void aiApiModule(State& state) {
  // Cleared first, so that every load runs again and leaves the handle unbound.
  state.unload(kPath);
  state.setGlobal("_exAIObj", "");
  state.setGlobal("targetIds", Table::make());
  state.setGlobal("aiEvtData", Table::make());
  defineWrappers(state);
  defineTables(state);
  defineEventData(state);
}

}  // namespace arpg::script::ai_obj
