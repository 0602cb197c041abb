// Load path script/module/mav_Activity_dailyGet.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_dailyGet: the sign-in page `dailyGet` of the hub,
// activity 1. `dailyGet.new(team, count, flag)` builds the grid of the period's days from
// festival_sign_base, marks the days before `count` as signed and today's day (`count`, while
// `flag` is 0) with its effect and band, and enables the sign button while `flag` is 0.
// `afterDailyUpdate(team, count, flag)` applies a new record to the grid it built. The sign
// button shows the day's reward at the press and asks the server for it; a tap on a day opens
// the popup of its reward.
void dailyGetModule(runtime::State& state);

// The refresh afterDailyUpdate(team, count, flag), as the hub's answer table calls it (a
// WindowRefresh).
void refreshDailyGet(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
