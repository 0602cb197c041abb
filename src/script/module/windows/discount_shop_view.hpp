// Load path script/module/mav_Discount_ShopView.
#pragma once

#include "runtime/function.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/mav_Discount_ShopView: one page of the discount shop, the class
// `DiscountShopView`, a plain layer that code fills. `new`(page key) shows the offers of the page
// with that `sort_id`, one row each from the top in the order of their `arguments`: rewards,
// titles, the list price struck through, the present price, what is left to buy against the
// limit and a buy button that buys at touch-down when the diamond balance reaches the present
// price. `updateListView`() reads the bought counts again and redraws what is left and the
// buttons.
void discountShopViewModule(runtime::State& state);

// The refresh updateListView() of a shop page, as the discount shop window's refresh calls it (a
// WindowRefresh).
void refreshDiscountShopView(runtime::State& state, const runtime::Value& window,
                             runtime::Args args);

}  // namespace arpg::script::module
