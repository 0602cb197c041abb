// Load path script/module/activityMain.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/node.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/tap_tracker.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::module {

// The module script/module/activityMain: the hub of the activities, the window class
// `activityMain` over ccbNode. It loads ccbNode and the modules that the answer table
// (answer_table.hpp) names first; a page module that does not exist writes its one line at that
// load, and the hub then leaves the page area empty where that page would stand.
//
// The hub's methods keep the names a host or a script calls (`updateActivity`,
// `updateActiviybyId`, `updateActivityList`, `showRedPoint`, `onClose` ...); its state is the
// typed ActivityHub kept with its node, and between its own parts it calls C++, not names.
// Its red dots are the model's red-dot rules; the selected entry never shows one.
void activityMainModule(runtime::State& state);

// The hub's state and behaviour, kept with the hub's node and dropped when the node goes, so that
// nothing reaches a hub the host has removed.
class ActivityHub : public platform::NodeController {
 public:
  ActivityHub(runtime::State& state, const runtime::Value& self);

  // Construction with the open-id list.
  void construct(runtime::State& state, const runtime::Value& openIds);
  // Builds the page of an activity id into the page area (`updateActivity`).
  void buildPage(runtime::State& state, const runtime::Value& pageId);
  // Rebuilds after the open list changed (`updateActivityList`).
  void updateActivityList(runtime::State& state);
  // Routes a server answer to the page or overlay that the answer table names for its id
  // (`updateActiviybyId`).
  void routeAnswer(runtime::State& state, const runtime::Value& activityId,
                   const runtime::Value& text);
  // Draws the selection of `selectedId` and the red dots (`updateListBtn`).
  void drawSelection(runtime::State& state, const runtime::Value& selectedId);
  void onButton(runtime::State& state, const runtime::Value& sender);
  // Forgets the layout, the pages, the open ids, the cells and the touch (`onClose`).
  void forget();
  void touchBegan(std::optional<engine::Vec2> point);
  void touchMoved(std::optional<engine::Vec2> point);
  void touchEnded(runtime::State& state, std::optional<engine::Vec2> point);
  // The activity id of the list cell that holds a point of the screen, or 0 (`checkNodeRange`).
  runtime::Value cellAt(engine::Vec2 point) const;

  // Read-outs of the state, for the hub's readers and the tests.
  const runtime::Value& selectPageId() const { return selectPageId_; }
  const std::vector<runtime::Value>& openIds() const { return acTable_; }
  // Where the touch in progress began.
  std::optional<engine::Vec2> touchStart() const { return tap_.start(); }
  // The list cells by activity id, in the order the hub visits them.
  std::vector<std::pair<int, engine::Node*>> cells() const;
  // The list cell of an activity id, or none.
  engine::Node* cell(int id) const;
  engine::Node* pageArea() const { return pageNode_.lock().get(); }
  // The page kept in the slot of this name (answer_table.cpp), or none.
  runtime::Value pageIn(std::string_view slot) const;

 private:
  bool live() const { return platform::nodeOf(self_) != nullptr; }
  void rebuild(runtime::State& state);
  void buildList(runtime::State& state);
  void clearPageArea();
  void refreshSlot(runtime::State& state, std::size_t row, const runtime::Value& activityId,
                   const runtime::TablePtr& record);

  runtime::Value self_;
  runtime::Value selectPageId_;
  // The open ids given at construction or at the last change of the list, as texts.
  std::vector<runtime::Value> acTable_;
  // The list cells (their records) by activity id. A table keyed by id: its order, the run of ids
  // 1, 2, 3 ... first and then the others as listed, is the order in which the dots are asked
  // for, and the host sees the read-outs of their rules in that order. A later cell of one id
  // takes the place of the earlier one.
  runtime::TablePtr touchCallTab_;
  TapTracker tap_;
  std::weak_ptr<engine::Node> pageNode_;
  std::weak_ptr<engine::Node> scrollView_;
  // One slot a page row of the answer table, by row: the page built last of that kind while it
  // stands in the page area.
  std::vector<runtime::Value> slots_;
};

// The hub's state when `window` is the layer's hub, else none.
std::shared_ptr<ActivityHub> hubOf(const runtime::Value& window);

// What the model, the entry points and the pages ask of the hub they hold: the layer's own hub
// is called directly; a hub that a foreign script's class made gets the method of the same name.
// closeHub is the hub's `onClose`: it forgets what the hub holds, then empties the model; it
// removes nothing from the scene, as the host removes the hub on CloseActivitylayer.
void closeHub(runtime::State& state, const runtime::Value& hub);
void updateActivityList(runtime::State& state, const runtime::Value& hub);
void updateActiviybyId(runtime::State& state, const runtime::Value& hub,
                       const runtime::Value& activityId, const runtime::Value& text);

}  // namespace arpg::script::module
