// Load path script/module/mav_Activity_playerReturn.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_playerReturn: the returning-player page of the hub, the
// window class `playerReturn`. `new`(value, count) of record 15 shows the returning-player gift
// with the counts of the record's ":"-joined `count` (0 where it holds no piece for an entry) and
// a claim button enabled while `value` is above 0. No answer reaches the page: the open list
// loses activity 15 once its record's value falls to 0.
void playerReturnModule(runtime::State& state);

}  // namespace arpg::script::module
