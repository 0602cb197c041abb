/*
 * Gives AI scripts their global functions and tables, and carries their calls to the one host
 * object bound at the moment. aiApiModule installs everything and leaves no object bound;
 * aiLazyInit must then bind one, since the other host calls reach their object through boundAi.
 * The binding lives in the script global `_exAIObj`, which BoundSlot finds and remembers per
 * state. Event data takes a separate path: pushEvtData gathers pairs in a table that popEvtData
 * replaces.
 */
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

// Serves both as the key that aiApiModule unloads and as the name in the never-loaded error, so
// the two agree.
constexpr std::string_view kPath = "ai_obj/ai_0";
constexpr double kNoEnemyStandMs = 2000;

using H = host::ObjHost;
// Methods handed to scripts with no logic added here. One that needs a default, a clamp or a
// changed answer is left out and defined by hand in defineWrappers, as aiSetObjPos and aiWander
// are.
constexpr HostRow<H> kRows[] = {
    hostRow<&H::aiGetObjID>("aiGetObjID"),
    hostRow<&H::aiGetObjIdx>("aiGetObjIdx"),
    hostRow<&H::aiGetPlayerIdx>("aiGetPlayerIdx"),
    hostRow<&H::aiGetCurHpPer>("aiGetCurHpPer"),
    hostRow<&H::aiIsObjDead>("aiIsObjDead"),
    hostRow<&H::aiIsLeader>("aiIsLeader"),
    hostRow<&H::aiGetObjCamp>("aiGetObjCamp"),
    hostRow<&H::aiGetObjRank>("aiGetObjRank"),
    hostRow<&H::aiCanBeTarget>("aiCanBeTarget"),
    hostRow<&H::aiGetTimer>("aiGetTimer"),
    hostRow<&H::aiCanWander>("aiCanWander"),
    hostRow<&H::aiGetObjPosX>("aiGetObjPosX"),
    hostRow<&H::aiGetObjPosY>("aiGetObjPosY"),
    hostRow<&H::aiGetObjDir>("aiGetObjDir"),
    hostRow<&H::aiChangeDir>("aiChangeDir"),
    hostRow<&H::aiGetObjSpeed>("aiGetObjSpeed"),
    hostRow<&H::aiSetObjSpeed>("aiSetObjSpeed"),
    hostRow<&H::aiMapRangeTop>("aiMapRangeTop"),
    hostRow<&H::aiMapRangeBottom>("aiMapRangeBottom"),
    hostRow<&H::aiMapRangeLeft>("aiMapRangeLeft"),
    hostRow<&H::aiMapRangeRight>("aiMapRangeRight"),
    hostRow<&H::aiScreenLeft>("aiScreenLeft"),
    hostRow<&H::aiScreenRight>("aiScreenRight"),
    hostRow<&H::aiGetTarget>("aiGetTarget"),
    hostRow<&H::aiSetTarget>("aiSetTarget"),
    hostRow<&H::aiGetTargetByDistMin>("aiGetTargetByDistMin"),
    hostRow<&H::aiWhoHurtMe>("aiWhoHurtMe"),
    hostRow<&H::aiPlayAction>("aiPlayAction"),
    hostRow<&H::aiStand>("aiStand"),
    hostRow<&H::aiCanSkillPerform>("aiCanSkillPerform"),
    hostRow<&H::aiGetSkillByRandom>("aiGetSkillByRandom"),
    hostRow<&H::aiGetSkillByCD>("aiGetSkillByCD"),
    hostRow<&H::aiGetSkillByWeight>("aiGetSkillByWeight"),
    hostRow<&H::aiSkillRangeX>("aiSkillRangeX"),
    hostRow<&H::aiSkillRangeY>("aiSkillRangeY"),
    hostRow<&H::aiGetSkillRate>("aiGetSkillRate"),
    hostRow<&H::aiArrive>("aiArrive"),
    hostRow<&H::aiEscapeObj>("aiEscapeObj"),
    hostRow<&H::aiClearAction>("aiClearAction"),
    hostRow<&H::aiCheckAtkChance>("aiCheckAtkChance"),
    hostRow<&H::aiStoryTalk>("aiStoryTalk"),
    hostRow<&H::aiShowTalk>("aiShowTalk"),
    hostRow<&H::aiGetRandomInt>("aiGetRandomInt"),
    hostRow<&H::aiGetRandomFloat>("aiGetRandomFloat"),
    hostRow<&H::aiGetRandom>("aiGetRandom"),
    hostRow<&H::aiAddEvent>("aiAddEvent"),
    hostRow<&H::aiRemoveEvent>("aiRemoveEvent"),
};

// The wrappers that add logic of their own.
void defineWrappers(State& state) {
  defineHostRows<H>(state, &boundAi, kRows);

  state.define("aiLazyInit", [](State& s, Args a) -> ValueList {
    aiLazyInit(s, runtime::arg(a, 0).number());
    return {};
  });
  state.define("aiSetObjPos", [](State& s, Args a) -> ValueList {
    aiSetObjPos(s, runtime::arg(a, 0).number(), runtime::arg(a, 1).number());
    return {};
  });
  // Only a nil action becomes kActRun. Any other value that is not a number reads as 0 and is
  // passed on as that.
  state.define("aiWander", [](State& s, Args a) -> ValueList {
    const Value& act = runtime::arg(a, 1);
    aiWander(s, runtime::arg(a, 0).number(), act.isNil() ? kActRun : act.number());
    return {};
  });
  state.define("aiAttackObj", [](State& s, Args a) -> ValueList {
    std::optional<bool> r =
        aiAttackObj(s, runtime::arg(a, 0).number(), runtime::arg(a, 1).number());
    // No attack tried gives the script an empty answer, which stays distinct from a false that the
    // host returned.
    return r ? ValueList(Value(*r)) : ValueList();
  });
  state.define("aiWhoHurtByMe", [](State& s, Args) -> ValueList {
    std::vector<double> ids;
    boundAi(s).aiWhoHurtByMe(ids);
    // The host's answer replaces the list that an earlier call left.
    auto list = Table::make();
    for (double id : ids)
      list->append(id);
    // The global and the answer share one table, so a change a script makes through either shows
    // in the other. With no ids it is an empty table, not nil.
    s.setGlobal("targetIds", list);
    return Value(list);
  });
}

// Makes new tables on every load, so whatever a script changed in them lasts only until the next
// one. The target rules keep the order of host::kTargetRules, which decides the position a script
// finds each at.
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
  // Every event of every object passes here: a line is formatted only when the log is read.
  state.define("pushEvtData", [](State& s, Args a) -> ValueList {
    if (s.log().listening())
      s.log().write("------aiEvtData pair " + runtime::formatNumber(double(a.size())) + "-----");
    // Checked before anything is stored, so an odd call leaves the data as it was: with 3
    // arguments not even the first pair goes in. This message is written whether or not the log is
    // read.
    if (a.size() % 2 != 0) {
      s.log().write("------aiEvtData not in pair-----");
      return {};
    }
    const Value& slot = EvtDataSlot::of(s);
    TablePtr data = slot.table();
    if (!data) {
      data = Table::make();
      s.setSlot(slot, data);
    }
    // The even count keeps `i + 1` in range: 4 arguments give the pairs (0, 1) and (2, 3).
    for (std::size_t i = 0; i < a.size(); i += 2)
      data->set(a[i], a[i + 1]);
    return {};
  });
  state.define("popEvtData", [](State& s, Args) -> ValueList {
    const Value& slot = EvtDataSlot::of(s);
    if (s.log().listening()) {
      if (TablePtr data = slot.table()) {
        data->forEach([&s](const Value& k, const Value& v) {
          s.log().write("aiEvtData :" + runtime::toText(k) + " " + runtime::toText(v));
        });
      }
    }
    // A new table takes the old one's place instead of the old being emptied, so a script still
    // holding the old one keeps its entries.
    s.setSlot(slot, Table::make());
    return {};
  });
}

}  // namespace

// Keeps the address of the global, not its value, so a later binding is seen without another
// lookup by name. This relies on the global staying where it is.
const Value& BoundSlot::resolve(State& state) {
  handle = &state.globalRef("_exAIObj");
  return *handle;
}

// A service stays where it was made for the life of the state.
host::HostClasses& BoundSlot::resolveClasses(State& state) {
  classes_ = &state.service<host::HostClasses>();
  return *classes_;
}

// Never returns: it tells a state where the API was not loaded from one where it was but no object
// is bound, with a different exception type for each.
void BoundSlot::notBound() const {
  if (!apiLoaded_)
    throw runtime::NeverDefinedError("_exAIObj is not bound: the AI API (" + std::string(kPath) +
                                     ") was never loaded");
  throw runtime::ScriptError("_exAIObj is not bound to an AI object");
}

namespace {
// Writes a text over the slot so that the object bound before does not stay bound and receive
// calls meant for the missing one. Kept out of line, as aiLazyInit expects to find its object.
[[gnu::cold, gnu::noinline]] host::ObjHost* bindNoObject(State& state, double objIdx) {
  state.log().write("aiLazyInit: no AI object " + runtime::formatNumber(objIdx));
  state.setSlot(BoundSlot::of(state), "");
  return nullptr;
}
}  // namespace

// Binds the object of index `objIdx` and returns it, or unbinds and returns null when there is
// none; a host that set no objHostInstance counts as having none. The object is looked up on every
// call, even when the slot already holds its handle.
host::ObjHost* aiLazyInit(State& state, double objIdx) {
  BoundSlot& b = BoundSlot::in(state);
  auto& classes = b.classes(state);
  host::ObjHost* h = classes.objHostInstance ? classes.objHostInstance(objIdx) : nullptr;
  if (!h) [[unlikely]]
    return bindNoObject(state, objIdx);
  const Value& bound = b.slot(state);
  // An object keeps its handle until it is retired, so a handle that still names it is this one.
  runtime::HostHandle handle = b.handleOf(h);
  // Bound already (a think after the frame's wander): nothing to set.
  if (bound.isHandle() && bound.handle() == handle)
    return h;
  state.setSlot(bound, handle);
  return h;
}

void aiSetObjPos(State& state, double x, double y) {
  aiSetObjPos(boundAi(state), x, y);
}

void aiSetObjPos(host::ObjHost& h, double x, double y) {
  // Only y is limited, and the bottom edge is the lower number. With bottom 100 and top 400, a y
  // of 450 becomes 400 and one of 50 becomes 100; x goes through unchanged.
  double clamped = std::max(h.aiMapRangeBottom(), std::min(h.aiMapRangeTop(), y));
  h.aiSetObjPos(x, clamped);
}

void aiWander(State& state, double tm, double actType) {
  boundAi(state).aiWander(tm, actType);
}

std::optional<bool> aiAttackObj(State& state, double objIdx, double skIdx) {
  return aiAttackObj(boundAi(state), objIdx, skIdx);
}

// The nearest-target query serves only as a test for an enemy; the attack still goes to `objIdx`.
// Without one the object is told to stand for kNoEnemyStandMs and the answer is empty.
std::optional<bool> aiAttackObj(host::ObjHost& h, double objIdx, double skIdx) {
  if (h.aiGetTargetByDistMin() > 0)
    return h.aiAttackObj(objIdx, skIdx);
  h.aiStand(kNoEnemyStandMs);
  return std::nullopt;
}

void aiApiModule(State& state) {
  // Cleared first, so that every load runs again and leaves the handle unbound.
  state.unload(kPath);
  BoundSlot::in(state).apiLoaded();
  // A text and not a handle, so the next aiLazyInit cannot take its already-bound shortcut and has
  // to write the slot.
  state.setGlobal("_exAIObj", "");
  state.setGlobal("targetIds", Table::make());
  state.setGlobal("aiEvtData", Table::make());
  defineWrappers(state);
  defineTables(state);
  defineEventData(state);
}

}  // namespace arpg::script::ai_obj
