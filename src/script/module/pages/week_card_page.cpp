// Load path script/module/mav_Activity_weekCard.
#include "script/module/pages/week_card_page.hpp"

#include <algorithm>
#include <string>

#include "engine/control_button.hpp"
#include "engine/sprite.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/activity_windows.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/pages/month_card_layout.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Dresses the month-card layout as the week card page and answers its go button by placing the
// week-card overlay on the hub. build sets the picture and words and binds the button; onButton
// looks up the hub, the overlay class and its constructor afresh at each press, so the page keeps
// no reference to them. A failed lookup ends the press with no overlay added.
constexpr const char* kClass = "weekCard";
constexpr const char* kPicture = "ui_res/activitynew/UI_activity_pic_16.png";
constexpr const char* kOverlay = "weekCardView";
constexpr double kWeekCardActivity = 132;
class WeekCardPage : public Page {
 public:
  WeekCardPage(State&, const Value& self) : Page(self, kClass) {}

  void build(State& state, Args) {
    engine::NodePtr root = loadLayout(state, MonthCardLayout::file);
    if (!root)
      return;
    if (auto* picture = find<engine::Sprite>(state, root.get(), MonthCardLayout::picture))
      picture->setFile(platform::engineOf(state).surface(), kPicture);
    // These two belong to the month card's display; this page gives them no content, so they are
    // taken out of view.
    for (int tag : {MonthCardLayout::daysLeft, MonthCardLayout::claimed}) {
      if (engine::Node* n = find<engine::Node>(state, root.get(), tag))
        n->setVisible(false);
    }
    setText(state, root.get(), MonthCardLayout::goWords,
            std::string(utils::wordText(state, "weekCard_jump")));
    go_ = bindButton(state, root.get(), MonthCardLayout::goButton);
  }

  void onButton(State& state, engine::Node& sender) override {
    if (&sender != go_.get())
      return;
    runtime::TablePtr model = activityModel(state, "weekCard.OnButton");
    // Without the model the hub stays an empty value, which yields no node, and the press ends at
    // the check below.
    Value hub = model ? heldWindow(state, "activityMain") : Value();
    engine::Node* hubNode = platform::nodeOf(hub);
    if (!hubNode)
      return;
    runtime::TablePtr cls = state.global(kOverlay).table();
    Value make = cls ? cls->get("new") : Value();
    if (!make.isFunction()) {
      state.log().write(std::string(kClass) + ": the overlay class weekCardView is not loaded");
      return;
    }
    Value overlay = state.invoke(make, {Value(kWeekCardActivity)}).first();
    engine::NodePtr node = platform::nodePtrOf(overlay);
    // The overlay's constructor may have closed the hub meanwhile.
    hubNode = platform::nodeOf(hub);
    if (!node || !hubNode)
      return;
    // The overlay goes one above the highest child: orders 0, 3 and 5 give 6. The search starts
    // from 0, so a hub without children gives 0.
    int top = 0;
    for (const engine::NodePtr& child : hubNode->children())
      top = std::max(top, child->localZOrder() + 1);
    hubNode->addChild(node, top, kOverlay);
  }

 private:
  HeldWidget<engine::ControlButton> go_;
};

}  // namespace

// The overlay's module is loaded along with the page, since onButton finds `weekCardView` by its
// global name and just logs when it is absent.
void weekCardModule(State& state) {
  state.require("script/module/ccbNode");
  state.require("script/module/mav_Activity_weekCardView");
  defineWindowClass<WeekCardPage>(state, kClass);
}

}  // namespace arpg::script::module
