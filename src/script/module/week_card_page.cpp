/*
 * Shows the week-card picture with a button and, on a press, opens the week-card overlay on top of
 * the hub window. Building fills the layout, hides the parts this page has no use for, and both
 * registers the button and holds it for later comparison. The press handler fetches the hub from
 * the activity model, makes the overlay from its global script class and adds it as a child of the
 * hub. The overlay's module has to be loaded before that, which the module function sees to.
 */
#include "script/module/week_card_page.hpp"

#include <algorithm>
#include <string>

#include "engine/control_button.hpp"
#include "engine/sprite.hpp"
#include "runtime/table.hpp"
#include "script/module/activity_model.hpp"
#include "script/module/held_widget.hpp"
#include "script/module/page_class.hpp"
#include "script/module/page_widgets.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr const char* kClass = "weekCard";
constexpr const char* kLayout = "ui_ccbi/mav_activity_new_month_card.ccbi";
constexpr const char* kPicture = "ui_res/activitynew/UI_activity_pic_16.png";
constexpr const char* kOverlay = "weekCardView";
constexpr double kWeekCardActivity = 132;
constexpr int kPictureTag = 1;
constexpr int kGoButtonTag = 10;
constexpr int kClaimedTag = 11;
constexpr int kGoWordsTag = 12;
constexpr int kDaysLeftTag = 13;

class WeekCardPage : public platform::NodeController {
 public:
  WeekCardPage(State&, const Value& self) : self_(self) {}

  void build(State& state, Args) {
    engine::NodePtr root = loadPageLayout(state, self_, kClass, kLayout, false);
    if (!root)
      return;
    if (auto* picture = widget<engine::Sprite>(state, root.get(), kPictureTag, kClass))
      picture->setFile(platform::engineOf(state).pictures(), kPicture);
    for (int tag : {kDaysLeftTag, kClaimedTag}) {
      if (engine::Node* n = widget<engine::Node>(state, root.get(), tag, kClass))
        n->setVisible(false);
    }
    setLabelText(state, root.get(), kGoWordsTag,
                 std::string(utils::wordText(state, "weekCard_jump")), kClass);
    if (auto* go = widget<engine::ControlButton>(state, root.get(), kGoButtonTag, kClass)) {
      // OnButton compares the sender with this held button, so a press from another node does
      // nothing.
      go_ = go;
      platform::callMethod(state, self_, "registerControlEvent",
                           {platform::nodeValue(state, go->shared_from_this())});
    }
  }

  ValueList OnButton(State& state, Args a) {
    engine::Node* sender = platform::nodeOf(runtime::arg(a, 0));
    if (!sender || sender != go_.get())
      return {};
    runtime::TablePtr model = activityModel(state, "weekCard.OnButton");
    // Without a model the hub stays nil and the press ends quietly below.
    Value hub = model ? state.invoke(model->get("getView"), {}).first() : Value();
    engine::Node* hubNode = platform::nodeOf(hub);
    if (!hubNode)
      return {};
    // The class is looked up at each press through its global name; a global that is no table
    // leaves make nil and takes the logged way out.
    runtime::TablePtr cls = state.global(kOverlay).table();
    Value make = cls ? cls->get("new") : Value();
    if (!make.isFunction()) {
      state.log().write(std::string(kClass) + ": the overlay class weekCardView is not loaded");
      return {};
    }
    Value overlay = state.invoke(make, {Value(kWeekCardActivity)}).first();
    engine::NodePtr node = platform::nodePtrOf(overlay);
    // The overlay's constructor may have closed the hub meanwhile.
    hubNode = platform::nodeOf(hub);
    if (!node || !hubNode)
      return {};
    // One above the highest child, and at least 0: children at 0 and 3 put the overlay at 4.
    int top = 0;
    for (const engine::NodePtr& child : hubNode->children())
      top = std::max(top, child->localZOrder() + 1);
    hubNode->addChild(node, top, kOverlay);
    return {};
  }

 private:
  Value self_;
  HeldWidget<engine::ControlButton> go_;
};

}  // namespace

void weekCardModule(State& state) {
  state.require("script/module/ccbNode");
  state.require("script/module/mav_Activity_weekCardView");
  makePageClass<WeekCardPage>(state, kClass, {{"OnButton", &WeekCardPage::OnButton}});
}

}  // namespace arpg::script::module
