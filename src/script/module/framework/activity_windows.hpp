// No load path of its own: the window functions of script/module/activityModle.
#pragma once

#include "runtime/state.hpp"
#include "runtime/table.hpp"

namespace arpg::script::module {

// The windows of the activity model: the hub and the four stand-alone windows, each built on
// first demand, kept in its model field and handed out unchanged until the model's onClose
// forgets it.
//
//   field             window                        class             built with
//   activityMain      the hub                       activityMain      the open ids `allActs`
//   buyCoinView       the buy-gold window           buyCoin           the state literal
//   sevenView         the seven-day window          sevenDay          nothing
//   firstRView        the first-recharge window     cityfirstCharge   the first-recharge literal
//   discountShopView  the discount shop window      DiscountActivity  nothing
//
// A window whose node the host has removed and freed is no window any more: its load function
// builds a new one and its get function answers none, so nothing hands out a window that is gone.
// A class whose module does not exist yet builds nothing: the load answers none, with one line.

// Loads the modules of the five windows (the hub's loads its pages).
void loadWindowModules(runtime::State& state);

// Gives the model record its functions loadView, getView, loadBuyCoinView, getBuyCoinView,
// loadSevenView, getSevenView, loadFirstView, getFirstView, loadDiscountActivity and
// getDiscountActivity, each called without an object.
void defineWindowFunctions(runtime::Table& model);

// The load functions of the five windows, as the entry points call them: each answers the window
// held, or builds it (the hub with the open ids the model holds at that moment).
runtime::Value loadView(runtime::State& state);
runtime::Value loadBuyCoinView(runtime::State& state, const runtime::Value& stateLiteral);
runtime::Value loadSevenView(runtime::State& state);
runtime::Value loadFirstView(runtime::State& state, const runtime::Value& firstLiteral);
runtime::Value loadDiscountActivity(runtime::State& state);

// The window that the model field `field` holds while its node is there, else none.
runtime::Value heldWindow(runtime::State& state, std::string_view field);

}  // namespace arpg::script::module
