#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "runtime/value_list.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {

QueuedAction aiNextAction(runtime::Value func, ActionArgs args = {}, runtime::Value tag = {});
// Appends one group, the actions in order, to the bound object's queue.
void aiAddNextActionList(runtime::State& state, ActionGroup group);
// Calls `func` with `args`; with more than ten arguments nothing is called and nothing answered.
runtime::ValueList aiApplyFunction(runtime::State& state, const runtime::Value& func,
                                   std::span<const runtime::Value> args);
// Registers a host AI event; a timer's period is given in seconds.
void aiAddCEvent(runtime::State& state, double type, double id, std::string_view funcName,
                 double value);

// The script form of a queued action, {func, args, tag}, and back.
runtime::Value queuedActionValue(const QueuedAction& action);
QueuedAction queuedActionOf(const runtime::Value& value);

}  // namespace arpg::script::ai_obj
