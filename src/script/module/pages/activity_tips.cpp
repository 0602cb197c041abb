// Load path script/module/mav_Activity_tips.
#include "script/module/pages/activity_tips.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/overlay.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// Fills a dialog from one record and answers its two buttons. build loads the layout, finds the
// text areas and buttons, sets the buttons up by `btype` and hands the texts to showView by
// `ytype`. The showView_1 to showView_4 methods let scripts refill the same areas later through
// that same showView. The function stored by setFunc is read only when OK is pressed, so it can be
// given or replaced at any time while the dialog stands. Widgets are checked for null before use,
// so a layout without one of them loses just that part.
constexpr const char* kClass = "activityTips";
// The layout and its tags.
constexpr const char* kLayout = "ui_ccbi/mav_Activity_new_tips.ccbi";
// These numbers are the keys by which build looks up nodes in the loaded layout, so they must
// change together with the tags in the layout file.
enum TipsTag : int {
  tag_btn_tips_enter = 100,
  tag_btn_tips_canel = 101,
  tag_title_node = 201,
  tag_show_node = 202,
  tag_limit_node = 203,
};

constexpr double kTextFontSize = 22;
constexpr double kTextWidth = 420;
constexpr double kTextTopGap = 5;
constexpr double kTitleFontSize = 24;
constexpr double kLimitFontSize = 18;

// A null record gives an empty string, which lets build run on with no record instead of stopping
// halfway.
std::string textField(const TablePtr& record, std::string_view field) {
  return record ? shownText(record->get(field)) : std::string();
}

class TipsDialog : public Overlay {
 public:
  TipsDialog(State&, const Value& self) : Overlay(self, kClass) {}

  void build(State& s, Args a) {
    // Without a layout there is nothing to fill, so build stops before any area or button is
    // looked up.
    root_ = loadLayout(s, kLayout);
    if (!root_)
      return;
    TablePtr record = arg(a, 0).table();
    if (!record)
      s.log().write(std::string(kClass) + ": built with " + runtime::toText(arg(a, 0)) +
                    ", which is no record; it shows the text only, with nothing in it");
    titleArea_ = find<engine::Node>(s, root_.get(), tag_title_node);
    textArea_ = find<engine::Node>(s, root_.get(), tag_show_node);
    limitArea_ = find<engine::Node>(s, root_.get(), tag_limit_node);
    ok_ = bindButton(s, root_.get(), tag_btn_tips_enter);
    cancel_ = bindButton(s, root_.get(), tag_btn_tips_canel);

    // Absent, or below 1, reads as the first style and both buttons.
    double btype = numberField(record, "btype").value_or(1);
    // OK alone moves to half the root's width and keeps its own height: in a root 480 wide it goes
    // to x 240. Cancel is hidden, not removed, so cancel_ still points at it.
    if (btype > 1) {
      if (engine::ControlButton* cancel = cancel_.get())
        cancel->setVisible(false);
      if (engine::ControlButton* ok = ok_.get())
        ok->setPosition(root_->contentSize().width / 2, ok->position().y);
    }
    std::string text = textField(record, "text");
    std::string title = textField(record, "title");
    std::string limit = textField(record, "limit");
    // The style is compared by ranges because the field is a double: 2 gives the text and the
    // limit, 2.5 already falls into the third style. A missing field counts as 1. Above 4 no
    // branch runs, so showView is not called and the areas are not even emptied.
    double ytype = numberField(record, "ytype").value_or(1);
    if (ytype <= 1) {
      showView(s, text, std::nullopt, std::nullopt);
    } else if (ytype <= 2) {
      showView(s, text, std::nullopt, limit);
    } else if (ytype <= 3) {
      showView(s, text, title, std::nullopt);
    } else if (ytype <= 4) {
      showView(s, text, title, limit);
    }
  }

  // Stores whatever it is given and replaces an earlier action. A value that is not a function is
  // kept too, and OK then just closes the dialog.
  ValueList setFunc(State&, Args a) {
    callBack_ = arg(a, 0);
    return {};
  }

  ValueList showView_1(State& s, Args a) {
    showView(s, argText(a, 0), std::nullopt, std::nullopt);
    return {};
  }
  // The second argument is the limit line here, but the title in showView_3.
  ValueList showView_2(State& s, Args a) {
    showView(s, argText(a, 0), std::nullopt, argText(a, 1));
    return {};
  }
  ValueList showView_3(State& s, Args a) {
    showView(s, argText(a, 0), argText(a, 1), std::nullopt);
    return {};
  }
  // Arguments come in the order text, title, limit.
  ValueList showView_4(State& s, Args a) {
    showView(s, argText(a, 0), argText(a, 1), argText(a, 2));
    return {};
  }

  // Buttons are told apart by node address, so a press from any other node is ignored and leaves
  // the dialog open. A button missing from the layout holds null, which no sender's address
  // equals.
  void onButton(State& s, engine::Node& sender) override {
    bool ok = &sender == ok_.get();
    if (!ok && &sender != cancel_.get())
      return;
    // The action runs while the dialog still stands; what it does (a request, a tip) is its own.
    if (ok && callBack_.isFunction())
      s.invoke(callBack_, {});
    close();
  }

 private:
  static std::string argText(Args a, std::size_t i) { return shownText(arg(a, i)); }

  // Fills the areas of one style: the text always, the title and the limit line when given.
  // Each area is emptied first, so that a second call shows one style, not two.
  void showView(State& s, const std::string& text, const std::optional<std::string>& title,
                const std::optional<std::string>& limit) {
    if (engine::Node* area = textArea_.get()) {
      area->removeAllChildren();
      engine::Director& d = platform::engineOf(s);
      auto label =
          engine::RichLabel::create(d.measuringSurface(), std::string(utils::kLabelNameHeiTi),
                                    kTextFontSize, kTextWidth, d.diagnostics());
      label->setText(text);
      // The anchor is the middle of the top edge, so longer text grows downwards from a fixed
      // line. In an area 200 high the top of the text sits at 195.
      label->setAnchorPoint({0.5, 1});
      engine::Size size = area->contentSize();
      label->setPosition(size.width / 2, size.height - kTextTopGap);
      area->addChild(std::move(label));
    }
    centredLabel(s, titleArea_.get(), title, kTitleFontSize);
    centredLabel(s, limitArea_.get(), limit, kLimitFontSize);
  }

  // No text and empty text differ: without a value the area stays empty, while an empty string
  // still adds a label that shows nothing.
  static void centredLabel(State& s, engine::Node* area, const std::optional<std::string>& text,
                           double fontSize) {
    if (!area)
      return;
    // Emptying comes before the test for text, so a style without a title also clears the title of
    // the style shown before.
    area->removeAllChildren();
    if (!text)
      return;
    engine::NodePtr label = screenLabel(s, *text, fontSize);
    label->setAnchorPoint({0.5, 0.5});
    engine::Size size = area->contentSize();
    label->setPosition(size.width / 2, size.height / 2);
    area->addChild(std::move(label));
  }

  engine::NodePtr root_;
  Value callBack_;  // the OK action; none until setFunc gives one
  HeldWidget<engine::ControlButton> ok_;
  HeldWidget<engine::ControlButton> cancel_;
  HeldWidget<engine::Node> titleArea_;
  HeldWidget<engine::Node> textArea_;
  HeldWidget<engine::Node> limitArea_;
};

}  // namespace

// The base window module is required before the class is defined over it. The table lists the
// methods scripts can call by name.
void activityTipsModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<TipsDialog>(state, kClass,
                                {{"setFunc", &TipsDialog::setFunc},
                                 {"showView_1", &TipsDialog::showView_1},
                                 {"showView_2", &TipsDialog::showView_2},
                                 {"showView_3", &TipsDialog::showView_3},
                                 {"showView_4", &TipsDialog::showView_4}});
}

}  // namespace arpg::script::module
