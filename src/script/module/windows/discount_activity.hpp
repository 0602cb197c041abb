// Load path script/module/mav_Discount_Activity.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Discount_Activity: the stand-alone discount shop window, the
// window class `DiscountActivity`, built with no arguments from the model's
// `discountShopConfig`. It shows the title with its decorations, an entry for each shop page
// (each with a red dot until the page is first shown), the shown page's dates and the page
// itself (a `DiscountShopView`); a tap on another entry shows that page. `updateActivityView`()
// has the shown page read its bought counts again. Close empties the activity model. Without a
// title from the host only the close button works.
void discountActivityModule(runtime::State& state);

// The refresh updateActivityView() of the discount shop window, as the entry point
// updateDiscountActivityView calls it (a WindowRefresh).
void refreshDiscountActivity(runtime::State& state, const runtime::Value& window,
                             runtime::Args args);

}  // namespace arpg::script::module
