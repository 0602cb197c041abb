#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/table.hpp"
#include "script/utils/activity_fixture.hpp"

namespace arpg::script::testing {

// The real hub opened on one page, with helpers that reach the page's widgets and press them as
// the player does, through the engine's touch dispatch.
struct PageFixture : ActivityFixture {
  using ActivityFixture::ActivityFixture;
  runtime::Value hub;

  void open(const std::string& ids, const std::string& records, double page) {
    hub = call("showActivityView",
               {runtime::Value(ids), runtime::Value(records), runtime::Value(page)});
    ASSERT_TRUE(nodeOf(hub));
    place(hub);
    session.ui().clearRequests();
  }
  void close() { state.invoke(state.global("activityModle").table()->get("onClose"), {}); }
  // The page the hub keeps in `slot`, as its record.
  runtime::Value page(const char* slot) { return hubPage(hub, slot); }
  // The working root of a window: child 1 of its loaded layout.
  static engine::Node* rootOf(engine::Node* window) {
    if (!window || window->children().empty())
      return nullptr;
    return window->children().front()->childByTag(1);
  }
  engine::Node* pageRoot(const char* slot) { return rootOf(nodeOf(page(slot))); }
  static std::string textOf(engine::Node* root, int tag) {
    auto* label = root ? dynamic_cast<engine::Label*>(root->childByTag(tag)) : nullptr;
    return label ? label->text() : "<no label " + std::to_string(tag) + ">";
  }
  static engine::ControlButton* buttonOf(engine::Node* root, int tag) {
    return root ? dynamic_cast<engine::ControlButton*>(root->childByTag(tag)) : nullptr;
  }
  // A tap at the centre of the button.
  void press(engine::ControlButton* button) {
    ASSERT_TRUE(button);
    engine::Size s = button->contentSize();
    director.tap(button->convertToWorldSpace({s.width / 2, s.height / 2}));
  }
  std::vector<std::string> requests() { return session.ui().requests(); }
};

}  // namespace arpg::script::testing
