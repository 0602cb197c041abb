// No load path of its own: the red-dot rules of script/module/activityModle, which
// script/module/activityMain draws.
#pragma once

#include "runtime/state.hpp"
#include "runtime/table.hpp"

namespace arpg::script::module {

// The red dots of the hub's list: whether something waits to be claimed or bought on an
// activity's page. Each rule reads the stored records (record n: the activity record of id n),
// the data tables through the lookups and the UI bridge's read-outs of the server time, the VIP
// level and the diamonds; a rule whose record, catalogue row or table row is missing answers no
// dot. Dates and hours are local (LocalZone).

// The rule of an activity, chosen by its catalogue type and then by its id: type 1 (accumulated
// recharge) accumulateRedPoint(2, id), type 2 (accumulated spending) never a dot, type 3 (daily
// recharge) dailyChargeRedPoint(its record's stage); else 1 dailayRedPoint, 2 physicalRedPoint,
// 3 endlessTowerRedPoint, 6 metallurgyRedPoint, 11 coinGiftRedPoint, 12 dimondGiftRedPoint,
// 13 firstChargeRedPoint, 15 palyerReturnRedPoint, 18, 19 and 130 copyRedPoint(id),
// 129 monthCardRedPoint, 131 returnMoneyRedPoint, 132 weekCardRedPoint, any other no dot. An
// activity without a catalogue row has no dot. The hub never asks for its selected entry.
bool showRedPoint(runtime::State& state, double activityId);

// Record 1 `flag` is 0: today not signed yet.
bool dailayRedPoint(runtime::State& state);
// The feast's button state at the local hour of the server time is claimable.
bool physicalRedPoint(runtime::State& state);
// A floor of the shown stage is reached (record 3 `flags`) and its reward not claimed.
bool endlessTowerRedPoint(runtime::State& state);
// Some recipe of record 6 can be paid with owned blueprints. It reads the owned items from the
// bridge into `allItemInfo` first: the one rule that changes the model.
bool metallurgyRedPoint(runtime::State& state);
// The gift is not bought, the VIP level reaches game_data row 76 (77) and the diamonds the first
// gift row of the opening-event type 5 (6).
bool coinGiftRedPoint(runtime::State& state);
bool dimondGiftRedPoint(runtime::State& state);
// Record 13 `value` is 1: recharged and not claimed.
bool firstChargeRedPoint(runtime::State& state);
// Record 15 `value` is above 0.
bool palyerReturnRedPoint(runtime::State& state);
// The dungeon's record has attempts left.
bool copyRedPoint(runtime::State& state, double activityId);
// The card has days left after today and was not claimed today.
bool monthCardRedPoint(runtime::State& state);
// Some rebate amount is recharged and its reward not claimed.
bool returnMoneyRedPoint(runtime::State& state);
// Some week card of the stage was last claimed on another day than today.
bool weekCardRedPoint(runtime::State& state);
// Some accumulate row of `rowType` at the record's stage is reached (`count`) and not claimed;
// the flag of a row is its position in the list.
bool accumulateRedPoint(runtime::State& state, double rowType, double activityId);
// The bridge answers claimable (0) for some daily-recharge row of the stage.
bool dailyChargeRedPoint(runtime::State& state, double stage);

// Gives the model record the rules above under their names.
void addRedPoints(runtime::Table& model);

}  // namespace arpg::script::module
