// Load path script/module/mav_Activity_copyPrize.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_copyPrize: the prize overlay `copyPrize` of the event
// dungeons, a window over ccbNode built with the activity id and laid over the hub as
// "copyPrizeView". It lists what each place (18, `copy_cask_prize`), star total (19,
// `copy_goblin_prize`) or score of each difficulty (130, `copy_ateam_prize`, four groups under
// their difficulty names) earns, in rising order, as reward icons; button 105 closes it.
void copyPrizeModule(runtime::State& state);

}  // namespace arpg::script::module
