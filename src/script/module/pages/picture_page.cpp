// Load paths script/module/mav_Activity_recruitView, script/module/mav_Activity_wechat.
#include "script/module/pages/picture_page.hpp"

#include <memory>
#include <string>

#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/pages/month_card_layout.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Drives two window classes with one controller, where a constant PictureKind supplies the class
// name, the picture and whether the go button is used. Building loads the month-card layout both
// share, swaps in the picture, hides the claim and days-left nodes and shows or hides the go
// button with its words. When the button is used it is registered with the window, and its press
// comes back through onButton, which asks the host for the card-draw screen.
constexpr double kGoButtonHeight = 70;

struct PictureKind {
  const char* cls;
  const char* picture;
  bool goButton;  // the card-draw page's button to the card-draw screen
};

constexpr PictureKind kRecruit{"RecruitView", "ui_res/activitynew/ui_shilianchou.png", true};
constexpr PictureKind kWeChat{"WeChatView", "ui_res/activitynew/UI_activity_pic_15.png", false};

class PicturePage : public Page {
 public:
  // Keeps a reference to the kind, not a copy, so the kind must outlive the page; both kinds are
  // namespace constants, which last as long as the program.
  PicturePage(const PictureKind& kind, const Value& self) : Page(self, kind.cls), kind_(kind) {}

  void build(State& state, Args) {
    engine::NodePtr root = loadLayout(state, MonthCardLayout::file);
    if (!root)
      return;
    if (auto* picture = find<engine::Sprite>(state, root.get(), MonthCardLayout::picture))
      picture->setFile(platform::engineOf(state).surface(), kind_.picture);
    for (int tag : {MonthCardLayout::claimed, MonthCardLayout::daysLeft}) {
      if (engine::Node* n = find<engine::Node>(state, root.get(), tag))
        n->setVisible(false);
    }
    for (int tag : {MonthCardLayout::goButton, MonthCardLayout::goWords}) {
      engine::Node* n = find<engine::Node>(state, root.get(), tag);
      if (!n)
        continue;
      n->setVisible(kind_.goButton);
      // Moves the button and its words vertically only; each keeps the x the layout gave it.
      if (kind_.goButton)
        n->setPosition(n->position().x, kGoButtonHeight);
    }
    // Without a go button the words need no text and nothing is registered for presses.
    if (!kind_.goButton)
      return;
    setText(state, root.get(), MonthCardLayout::goWords,
            std::string(utils::wordText(state, "weekCard_jump")));
    if (engine::Node* button = root->childByTag(MonthCardLayout::goButton))
      platform::callMethod(state, self(), "registerControlEvent",
                           {platform::nodeValue(state, button->shared_from_this())});
  }

  void onButton(State& state, engine::Node& sender) override {
    if (!kind_.goButton || sender.tag() != MonthCardLayout::goButton)
      return;
    if (host::UiHost* ui = platform::uiBridge(state, "openRecruitView"))
      ui->openRecruitView();
  }

 private:
  const PictureKind& kind_;
};

// One class a kind; the class helper makes its controller from the window alone.
template <const PictureKind& Kind>
struct PicturePageOf : PicturePage {
  // Binds the kind at compile time, so that each class can be constructed from the state and the
  // window value alone.
  PicturePageOf(State&, const Value& self) : PicturePage(Kind, self) {}
};

template <const PictureKind& Kind>
void definePicturePage(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<PicturePageOf<Kind>>(state, Kind.cls);
}

}  // namespace

void recruitViewModule(State& state) {
  definePicturePage<kRecruit>(state);
}

void weChatViewModule(State& state) {
  definePicturePage<kWeChat>(state);
}

}  // namespace arpg::script::module
