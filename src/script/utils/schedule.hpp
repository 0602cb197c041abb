#pragma once

#include "runtime/state.hpp"

namespace arpg::script::utils {

// `schedule`(node, callback, delay): runs on the node an endless repetition of (wait delay
// seconds; call callback(node)) and answers the action's id, by which the node's owner can
// stop it (Node::stopAction). The first call comes one delay after the start. The action lives
// and pauses with the node and ends when the node is removed. A callback that fails is one log
// line; the repetition goes on.
runtime::ValueList scheduleOn(runtime::State& state, const runtime::Value& node,
                              const runtime::Value& callback, double delay);

// Defines the global `schedule`.
void defineSchedule(runtime::State& state);

}  // namespace arpg::script::utils
