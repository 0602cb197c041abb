#pragma once

#include <optional>

#include "host/obj_host.hpp"
#include "host/protocol.hpp"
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

// The AI host bound to `_exAIObj`. Raises a ScriptError when nothing is bound, which the
// host-facing entry point turns into one log line.
host::ObjHost& boundAi(runtime::State& state);

// Binds `_exAIObj` to the host object of `objIdx`; answers that object, or none when the host
// has no such object (nothing is bound then).
host::ObjHost* aiLazyInit(runtime::State& state, double objIdx);

// The wrappers that add logic of their own.
// Places the bound object with y clamped into the walkable band (the bottom wins when the band
// is inverted); x goes on unchanged.
void aiSetObjPos(runtime::State& state, double x, double y);
void aiSetObjPos(host::ObjHost& bound, double x, double y);
void aiWander(runtime::State& state, double tm, double actType = kActRun);
// Attacks only when an enemy exists and answers the host's answer; otherwise the object stands
// for 2000 ms and there is no answer.
std::optional<bool> aiAttackObj(runtime::State& state, double objIdx, double skIdx);

// The body of `ai_obj/ai_0`.
void aiApiModule(runtime::State& state);

}  // namespace arpg::script::ai_obj
