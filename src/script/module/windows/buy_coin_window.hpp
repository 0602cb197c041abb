// Load path script/module/mav_Activity_buyCoin.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_buyCoin: the stand-alone buy-gold window, the window
// class `buyCoin`. `new`(state literal {curnum, buynum, count}) shows the prices of one purchase
// and of several (those left, at most ten), the purchases made and allowed, and the gold one
// purchase gives at the player's level. A press buys once or several times for diamonds; the
// diamond test always uses the balance read when the window was built. `afterUpdateRecordView`
// (state literal, purchase records joined by ";") takes the new state, appends the records and
// draws one dated line a record, newest at the bottom. Close empties the activity model.
void buyCoinModule(runtime::State& state);

// The refresh afterUpdateRecordView(record, price) of the buy-gold window, as the entry point
// updateBuyCoinView calls it (a WindowRefresh).
void refreshBuyCoin(runtime::State& state, const runtime::Value& window, runtime::Args args);

}  // namespace arpg::script::module
