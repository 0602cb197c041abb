#pragma once

#include "runtime/state.hpp"

namespace arpg::script::module {

// The module script/module/activityMain: the hub of the activities, the window class
// `activityMain` over ccbNode. It loads ccbNode and the modules of the hub's pages and overlays
// first; a page module that does not exist writes its one line at that load, and the hub then
// leaves the page area empty where that page would stand.
//
// The hub is a window record whose fields are those the pages and the model read by name:
//   selectPageId   activity id of the selected page
//   acTable        the open ids it lists, as texts
//   touchCallTab   the list cells by activity id
//   touchPosition, touchMove   start point and moved mark of the tap rule
//   rootNode, pageNode, scrollView   the layout's child 1, its page area and its list
//   accumulateView, dailyView, ... weChatView   the page shown, in the slot of its kind; every
//                  slot is emptied when the page area is, so a page gone from the screen is
//                  never refreshed
// Its red dots are drawn by its method `showRedPoint`(activity id), the model's red-dot rules;
// the selected entry never shows one.
void activityMainModule(runtime::State& state);

}  // namespace arpg::script::module
