/*
 * Shows the rule text of one description row in a window with a close button. Building loads the
 * layout, binds the button and puts a vertical scroll view where the layout's placeholder stands;
 * layOutText then fills it with one label for each piece of the text. Pressing the button closes
 * the window.
 */
#include "script/module/copy_rule.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "runtime/format.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/module/activity_model.hpp"
#include "script/module/held_widget.hpp"
#include "script/module/overlay.hpp"
#include "script/module/page_class.hpp"
#include "script/module/page_widgets.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/split.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr const char* kClass = "copyRule";
constexpr const char* kLayout = "ui_ccbi/mav_role_explain.ccbi";
// The working root is child 100 of the layout's child 100.
constexpr int kFrameTag = 100;
constexpr int kRootTag = 100;
constexpr int kPlaceholderTag = 102;
constexpr int kCloseTag = 180;

constexpr double kFontSize = 20;
constexpr double kLeft = 5;
// The wrap width is the view's width less this.
constexpr double kWrapMargin = 20;
// Height of an empty piece, so "A##B" leaves a gap of 20 between its two lines.
constexpr double kEmptyLineHeight = 20;

// The lines of the text from the top, each label hung by its top left corner; the empty pieces
// give their height and no label text.
void layOutText(engine::ScrollView& view, std::string_view text) {
  // Works in two passes: the first makes and measures the labels, the second places them.
  // Positions count down from the full height, which is known only after the last label.
  double wrap = view.viewSize().width - kWrapMargin;
  std::vector<std::pair<engine::NodePtr, double>> lines;
  double total = 0;
  for (std::string_view piece : utils::splitString(text, "#")) {
    auto label =
        engine::Label::create(std::string(piece), std::string(utils::kLabelNameHeiTi), kFontSize);
    label->setWrapWidth(wrap);
    label->setAnchorPoint({0, 1});
    double height = piece.empty() ? kEmptyLineHeight : label->height();
    lines.emplace_back(std::move(label), height);
    total += height;
  }
  view.setScrolledSize({view.viewSize().width, total});
  // With heights 24, 20 and 48 the total is 92, and the labels hang at 92, 68 and 48; the last one
  // ends at 0.
  double top = total;
  for (auto& [label, height] : lines) {
    label->setPosition(kLeft, top);
    top -= height;
    // Moves the label into the container, so it has to be positioned before this.
    view.container()->addChild(std::move(label));
  }
  // The lowest offset shows the top; a text shorter than the view stands at the view's top.
  view.setContentOffset(view.minContainerOffset());
}

class CopyRule : public platform::NodeController {
 public:
  CopyRule(State&, const Value& self) : self_(self) {}

  void build(State& s, Args a) {
    engine::NodePtr layout = loadWindowLayout(s, self_, kClass, kLayout, true);
    engine::Node* frame =
        layout ? widget<engine::Node>(s, layout.get(), kFrameTag, kClass) : nullptr;
    engine::Node* root = frame ? widget<engine::Node>(s, frame, kRootTag, kClass) : nullptr;
    if (!root)
      return;
    // Bound before the placeholder is looked for, so that a window without one can still be
    // closed.
    close_ = bindOverlayButton(s, self_, root, kCloseTag, kClass);
    engine::Node* placeholder = widget<engine::Node>(s, root, kPlaceholderTag, kClass);
    if (!placeholder)
      return;
    // The view takes its size, anchor, position and z order from the placeholder, so the layout
    // decides where the text stands.
    auto view = engine::ScrollView::create(placeholder->contentSize());
    view->setAnchorPoint(placeholder->anchorPoint());
    view->setPosition(placeholder->position());
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setClipsToBounds(true);
    view->setBounceable(false);
    std::optional<double> id = numberOf(arg(a, 0));
    const config::DescriptionRow* row = id ? config::descriptionTable().row(s, *id) : nullptr;
    // Without a row the view is still added, only with no lines in it.
    if (row) {
      layOutText(*view, row->description);
    } else {
      s.log().write(std::string(kClass) + ": no description row " + runtime::toText(arg(a, 0)) +
                    "; the rules stay empty");
    }
    root->addChild(std::move(view), placeholder->localZOrder());
  }

  ValueList OnButton(State&, Args a) {
    engine::Node* sender = platform::nodeOf(arg(a, 0));
    // A null sender is ruled out first, because it would equal a close button that was never bound
    // and close the window.
    if (sender && sender == close_.get())
      closeOverlay(self_);
    return {};
  }

 private:
  Value self_;
  HeldWidget<engine::ControlButton> close_;
};

}  // namespace

void copyRuleModule(State& state) {
  // The base class module is loaded before the page class is made.
  state.require("script/module/ccbNode");
  makePageClass<CopyRule>(state, kClass, {{"OnButton", &CopyRule::OnButton}});
}

}  // namespace arpg::script::module
