#pragma once

#include <optional>

#include "host/host_classes.hpp"
#include "host/obj_host.hpp"
#include "host/protocol.hpp"
#include "runtime/global_slot.hpp"
#include "runtime/kept_handles.hpp"
#include "runtime/state.hpp"

namespace arpg::script::ai_obj {

// Minimum ms between an attack start and the next run of a behaviour's think graph.
inline constexpr double kAiAtkInterval = 200;

// Kinds of host AI events; camps as the AI host answers them.
namespace ai_evt_type = host::ai_evt_type;
namespace ai_camp = host::camp;

// Actions that a path plays.
inline constexpr double kActIdle = 1;
inline constexpr double kActRun = 2;

// The slot of `_exAIObj` in a state, resolved at its first use: nearly every call of the AI
// library reaches the bound object, several times over, so the way there is inline. It keeps
// the host's class accessors too, which every binding asks for its object, and the handles of
// the objects it binds.
class BoundSlot {
 public:
  static const runtime::Value& of(runtime::State& state) { return in(state).slot(state); }
  // The slot and the accessors of the state, found together.
  static BoundSlot& in(runtime::State& state) { return state.service<BoundSlot>(); }
  const runtime::Value& slot(runtime::State& state) { return handle ? *handle : resolve(state); }
  host::HostClasses& classes(runtime::State& state) {
    return classes_ ? *classes_ : resolveClasses(state);
  }
  // Raises the fault of a call that needs a bound object, which is told once when the AI API
  // never ran in the state (a start-up that stopped before it).
  [[noreturn, gnu::cold]] void notBound() const;
  // The AI API module ran in the state.
  void apiLoaded() { apiLoaded_ = true; }
  // The handle of `object`, what HostHandle::of answers for it: an object is bound before each
  // of its callbacks, so its handle is kept rather than searched for each time.
  runtime::HostHandle handleOf(host::ObjHost* object) { return kept_.of(object); }

 private:
  [[gnu::noinline]] const runtime::Value& resolve(runtime::State& state);
  [[gnu::noinline]] host::HostClasses& resolveClasses(runtime::State& state);
  const runtime::Value* handle = nullptr;
  host::HostClasses* classes_ = nullptr;
  bool apiLoaded_ = false;
  runtime::KeptHandles<host::ObjHost> kept_;
};

// The slot of `aiEvtData`, resolved at its first use: each event that an object is given passes
// through it three times (set, read, replaced).
struct EvtDataSlot {
  static constexpr std::string_view kName = "aiEvtData";
  static const runtime::Value& of(runtime::State& state) {
    return runtime::globalSlot<EvtDataSlot>(state);
  }
};

// The AI host bound to `_exAIObj`. Raises a ScriptError when nothing is bound, which the
// host-facing entry point turns into one log line.
inline host::ObjHost& boundAi(runtime::State& state) {
  BoundSlot& b = BoundSlot::in(state);
  host::ObjHost* h = b.slot(state).handle().as<host::ObjHost>();
  if (!h) [[unlikely]]
    b.notBound();
  return *h;
}

// Binds `_exAIObj` to the host object of `objIdx`; answers that object, or none when the host
// has no such object (nothing is bound then).
host::ObjHost* aiLazyInit(runtime::State& state, double objIdx);
// The host object of `objIdx`, or none, without binding it and without a line.
inline host::ObjHost* aiObjectAt(runtime::State& state, double objIdx) {
  host::HostClasses& classes = BoundSlot::in(state).classes(state);
  return classes.objHostInstance ? classes.objHostInstance(objIdx) : nullptr;
}

// The wrappers that add logic of their own.
// Places the bound object with y clamped into the walkable band (the bottom wins when the band
// is inverted); x goes on unchanged.
void aiSetObjPos(runtime::State& state, double x, double y);
void aiSetObjPos(host::ObjHost& bound, double x, double y);
void aiWander(runtime::State& state, double tm, double actType = kActRun);
// Attacks only when an enemy exists and answers the host's answer; otherwise the object stands
// for 2000 ms and there is no answer.
std::optional<bool> aiAttackObj(runtime::State& state, double objIdx, double skIdx);
std::optional<bool> aiAttackObj(host::ObjHost& bound, double objIdx, double skIdx);

// The body of `ai_obj/ai_0`.
void aiApiModule(runtime::State& state);

}  // namespace arpg::script::ai_obj
