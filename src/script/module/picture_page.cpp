/*
 * Shows an activity page that is little more than one picture, in the month-card layout, with or
 * without a button to the card-draw screen. A constant record gives each kind its class name,
 * picture and button choice, and a template turns that record into a controller type that can be
 * made from the window alone. Building loads the layout, sets the picture, hides what the kind
 * does not use and registers the button; a later press arrives at OnButton, which checks the
 * sender and asks the host to open the screen.
 */
#include "script/module/picture_page.hpp"

#include <memory>
#include <string>

#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "script/module/page_class.hpp"
#include "script/module/page_widgets.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr const char* kLayout = "ui_ccbi/mav_activity_new_month_card.ccbi";

constexpr int kPictureTag = 1;
constexpr int kGoButtonTag = 10;
constexpr int kClaimedTag = 11;
constexpr int kGoWordsTag = 12;
constexpr int kDaysLeftTag = 13;
constexpr double kGoButtonHeight = 70;

// The page keeps a reference to its record and the template takes one as its argument, so a record
// has to be a constant of static storage, like the two below.
struct PictureKind {
  const char* cls;
  const char* picture;
  bool goButton;  // the card-draw page's button to the card-draw screen
};

constexpr PictureKind kRecruit{"RecruitView", "ui_res/activitynew/ui_shilianchou.png", true};
constexpr PictureKind kWeChat{"WeChatView", "ui_res/activitynew/UI_activity_pic_15.png", false};

class PicturePage : public platform::NodeController {
 public:
  PicturePage(const PictureKind& kind, const Value& self) : kind_(kind), self_(self) {}

  void build(State& state, Args) {
    engine::NodePtr root = loadPageLayout(state, self_, kind_.cls, kLayout, false);
    if (!root)
      return;
    if (auto* picture = widget<engine::Sprite>(state, root.get(), kPictureTag, kind_.cls))
      picture->setFile(platform::engineOf(state).pictures(), kind_.picture);
    for (int tag : {kClaimedTag, kDaysLeftTag}) {
      if (engine::Node* n = widget<engine::Node>(state, root.get(), tag, kind_.cls))
        n->setVisible(false);
    }
    // The button and its words are separate nodes, so both get the same visibility and height;
    // each keeps the x the layout gave it.
    for (int tag : {kGoButtonTag, kGoWordsTag}) {
      engine::Node* n = widget<engine::Node>(state, root.get(), tag, kind_.cls);
      if (!n)
        continue;
      n->setVisible(kind_.goButton);
      if (kind_.goButton)
        n->setPosition(n->position().x, kGoButtonHeight);
    }
    if (!kind_.goButton)
      return;
    setLabelText(state, root.get(), kGoWordsTag,
                 std::string(utils::wordText(state, "weekCard_jump")), kind_.cls);
    if (engine::Node* button = root->childByTag(kGoButtonTag))
      platform::callMethod(state, self_, "registerControlEvent",
                           {platform::nodeValue(state, button->shared_from_this())});
  }

  ValueList OnButton(State& state, Args a) {
    engine::Node* sender = platform::nodeOf(runtime::arg(a, 0));
    // A press counts only on a page with the button and only from the node with tag 10; a null
    // sender is dropped before its tag is read.
    if (!kind_.goButton || !sender || sender->tag() != kGoButtonTag)
      return {};
    if (host::UiHost* ui = platform::uiBridge(state, "openRecruitView"))
      ui->openRecruitView();
    return {};
  }

 private:
  const PictureKind& kind_;
  Value self_;
};

// One class a kind; the class helper makes its controller from the window alone.
template <const PictureKind& Kind>
struct PicturePageOf : PicturePage {
  PicturePageOf(State&, const Value& self) : PicturePage(Kind, self) {}
};

template <const PictureKind& Kind>
void definePicturePage(State& state) {
  state.require("script/module/ccbNode");
  makePageClass<PicturePageOf<Kind>>(state, Kind.cls,
                                     {{"OnButton", &PicturePageOf<Kind>::OnButton}});
}

}  // namespace

void recruitViewModule(State& state) {
  definePicturePage<kRecruit>(state);
}

void weChatViewModule(State& state) {
  definePicturePage<kWeChat>(state);
}

}  // namespace arpg::script::module
