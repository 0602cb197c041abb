// Load path script/module/mav_Activity_weekCard.
#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Activity_weekCard: the week card page of the hub, the window class
// `weekCard`, built without arguments, on the month-card layout. It shows a picture and a go
// button, which opens the week-card overlay `weekCardView` on top of the hub. The page never
// refreshes. The module loads the overlay's module.
void weekCardModule(runtime::State& state);

}  // namespace arpg::script::module
