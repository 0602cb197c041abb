#include "script/module/picture_page.hpp"

#include <memory>
#include <string>

#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "script/module/page_window.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;

namespace {

constexpr int kPictureTag = 1;
constexpr int kGoButtonTag = 10;
constexpr int kClaimedTag = 11;
constexpr int kGoWordsTag = 12;
constexpr int kDaysLeftTag = 13;
constexpr double kGoButtonHeight = 70;

struct PictureKind {
  const char* cls;
  const char* picture;
  bool goButton;  // the card-draw page's button to the card-draw screen
};

constexpr PictureKind kRecruit{"RecruitView", "ui_res/activitynew/ui_shilianchou.png", true};
constexpr PictureKind kWeChat{"WeChatView", "ui_res/activitynew/UI_activity_pic_15.png", false};

class PicturePage : public PageWindow {
 public:
  explicit PicturePage(const PictureKind& kind) : kind_(kind) {}

  void build(State& state) override {
    if (auto picture = widget<engine::Sprite>(kPictureTag))
      picture->setFile(platform::engineOf(state).pictures(), kind_.picture);
    for (int tag : {kClaimedTag, kDaysLeftTag}) {
      if (auto n = widget(tag))
        n->setVisible(false);
    }
    for (int tag : {kGoButtonTag, kGoWordsTag}) {
      auto n = widget(tag);
      if (!n)
        continue;
      n->setVisible(kind_.goButton);
      if (kind_.goButton)
        n->setPosition(n->position().x, kGoButtonHeight);
    }
    if (!kind_.goButton)
      return;
    if (auto words = widget<engine::Label>(kGoWordsTag))
      words->setText(std::string(utils::wordText("weekCard_jump")));
    if (auto button = widget(kGoButtonTag))
      bindButton(state, *button);
  }

  void onButton(State& state, int tag) override {
    if (!kind_.goButton || tag != kGoButtonTag)
      return;
    if (host::UiHost* ui = platform::uiBridge(state, "openRecruitView"))
      ui->openRecruitView();
  }

 private:
  const PictureKind& kind_;
};

void definePicturePage(State& state, const PictureKind& kind) {
  PageClass cls;
  cls.name = kind.cls;
  cls.layout = "ui_ccbi/mav_activity_new_month_card.ccbi";
  cls.make = [&kind](State&, Args) -> std::shared_ptr<PageWindow> {
    return std::make_shared<PicturePage>(kind);
  };
  definePageClass(state, std::move(cls));
}

}  // namespace

void recruitViewModule(State& state) {
  definePicturePage(state, kRecruit);
}

void weChatViewModule(State& state) {
  definePicturePage(state, kWeChat);
}

}  // namespace arpg::script::module
