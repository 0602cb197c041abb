// Load path script/module/mav_Activity_copyRule.
#include "script/module/pages/copy_rule.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "runtime/format.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/overlay.hpp"
#include "script/module/framework/page_widgets.hpp"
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

// The layout and its tags: the working root is child 100 of the layout's child 100.
struct RuleLayout {
  static constexpr const char* file = "ui_ccbi/mav_role_explain.ccbi";
  static constexpr int frame = 100;
  static constexpr int root = 100;
  static constexpr int placeholder = 102;
  static constexpr int close = 180;
};

constexpr double kFontSize = 20;
constexpr double kLeft = 5;
// The wrap width is the view's width less this.
constexpr double kWrapMargin = 20;
constexpr double kEmptyLineHeight = 20;

// The lines of the text from the top, each label hung by its top left corner; the empty pieces
// give their height and no label text.
void layOutText(State& s, engine::ScrollView& view, std::string_view text) {
  double wrap = view.viewSize().width - kWrapMargin;
  std::vector<std::pair<engine::NodePtr, double>> lines;
  double total = 0;
  for (std::string_view piece : utils::splitString(text, "#")) {
    auto label = engine::Label::create(platform::engineOf(s).measuringSurface(), std::string(piece),
                                       std::string(utils::kLabelNameHeiTi), kFontSize);
    label->setWrapWidth(wrap);
    label->setAnchorPoint({0, 1});
    double height = piece.empty() ? kEmptyLineHeight : label->height();
    lines.emplace_back(std::move(label), height);
    total += height;
  }
  view.setScrolledSize({view.viewSize().width, total});
  double top = total;
  for (auto& [label, height] : lines) {
    label->setPosition(kLeft, top);
    top -= height;
    view.container()->addChild(std::move(label));
  }
  // The lowest offset shows the top; a text shorter than the view stands at the view's top.
  view.setContentOffset(view.minContainerOffset());
}

class CopyRule : public Overlay {
 public:
  CopyRule(State&, const Value& self) : Overlay(self, kClass) {}

  void build(State& s, Args a) {
    engine::NodePtr layout = loadWholeLayout(s, RuleLayout::file);
    engine::Node* frame = layout ? find<engine::Node>(s, layout.get(), RuleLayout::frame) : nullptr;
    engine::Node* root = frame ? find<engine::Node>(s, frame, RuleLayout::root) : nullptr;
    if (!root)
      return;
    bindClose(s, root, RuleLayout::close);
    engine::Node* placeholder = find<engine::Node>(s, root, RuleLayout::placeholder);
    if (!placeholder)
      return;
    auto view = engine::ScrollView::create(placeholder->contentSize());
    view->setAnchorPoint(placeholder->anchorPoint());
    view->setPosition(placeholder->position());
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setClipsToBounds(true);
    view->setBounceable(false);
    std::optional<double> id = numberOf(arg(a, 0));
    const config::DescriptionRow* row = id ? config::descriptionTable().row(s, *id) : nullptr;
    if (row) {
      layOutText(s, *view, row->description);
    } else {
      s.log().write(std::string(kClass) + ": no description row " + runtime::toText(arg(a, 0)) +
                    "; the rules stay empty");
    }
    root->addChild(std::move(view), placeholder->localZOrder());
  }
};

}  // namespace

void copyRuleModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<CopyRule>(state, kClass);
}

}  // namespace arpg::script::module
