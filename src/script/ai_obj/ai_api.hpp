#pragma once

#include <optional>

#include "host/obj_host.hpp"
#include "runtime/state.hpp"

namespace arpg::script::ai_obj {

// Minimum ms between an attack start and the next run of a behaviour's think graph.
inline constexpr double kAiAtkInterval = 200;

// Kinds of host AI events.
namespace ai_evt_type {
inline constexpr int kAiTm = 1;
inline constexpr int kSkill = 2;
}  // namespace ai_evt_type

// Camps as the AI host answers them.
namespace ai_camp {
inline constexpr int kNone = 0;
inline constexpr int kPlayer = 1;
inline constexpr int kNpc = 2;
inline constexpr int kMonster = 3;
inline constexpr int kTrap = 4;
inline constexpr int kPartner = 5;
inline constexpr int kProp = 6;
}  // namespace ai_camp

// Actions that a path plays.
inline constexpr double kActIdle = 1;
inline constexpr double kActRun = 2;

// The AI host bound to `_exAIObj`. Raises a ScriptError when nothing is bound, which the
// host-facing entry point turns into one log line.
host::ObjHost& boundAi(runtime::State& state);

// Binds `_exAIObj` to the host object of `objIdx`.
void aiLazyInit(runtime::State& state, double objIdx);

// The wrappers that add logic of their own.
// Places the bound object with y clamped into the walkable band (the bottom wins when the band
// is inverted); x goes on unchanged.
void aiSetObjPos(runtime::State& state, double x, double y);
void aiWander(runtime::State& state, double tm, double actType = kActRun);
// Attacks only when an enemy exists and answers the host's answer; otherwise the object stands
// for 2000 ms and there is no answer.
std::optional<bool> aiAttackObj(runtime::State& state, double objIdx, double skIdx);

// The body of `ai_obj/ai_0`.
void aiApiModule(runtime::State& state);

}  // namespace arpg::script::ai_obj
