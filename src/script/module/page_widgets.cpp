/*
 * Loads a window's layout and gives the pages shared helpers for finding, filling and making
 * widgets. loadWindowLayout runs the base constructor, which leaves the loaded layout on the
 * window's record, and pageRoot then reads the working root from there. Lookups that fail end in a
 * null pointer and a log line, so callers test the pointer and carry on.
 */
#include "script/module/page_widgets.hpp"

#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;

namespace {
constexpr int kRootTag = 1;
}  // namespace

engine::Node* loadWindowLayout(State& state, const Value& self, std::string_view page,
                               std::string_view layout, bool swallow) {
  const TablePtr& rec = self.table();
  // The base class is read from the record; without it, or without a node behind the window, there
  // is no constructor to run and nothing to attach a layout to.
  TablePtr base = rec ? rec->get("super").table() : nullptr;
  if (!base || !platform::nodeOf(self)) {
    state.log().write(std::string(page) + ".ctor: not called on a window");
    return nullptr;
  }
  TablePtr options = Table::make();
  options->set("f", Value(layout));
  options->set("l", Value(swallow));
  // Must run before pageRoot, which reads the `_ccb` field and finds it only after the base
  // constructor has loaded the layout.
  state.invoke(base->get("ctor"), {self, Value(options)});
  engine::Node* root = pageRoot(self);
  if (!root)
    state.log().write(std::string(page) + ": the layout " + std::string(layout) + " has no node " +
                      std::to_string(kRootTag));
  return root;
}

engine::Node* pageRoot(const Value& self) {
  const TablePtr& rec = self.table();
  if (!rec || !platform::nodeOf(self))
    return nullptr;
  engine::Node* layout = platform::nodeOf(rec->get("_ccb"));
  return layout ? layout->childByTag(kRootTag) : nullptr;
}

void missingWidget(State& state, engine::Node* parent, int tag, std::string_view page) {
  // The parent is named only when it has a tag of its own; a lookup under an untagged node gives
  // the shorter line.
  std::string where = parent && parent->tag() != engine::Node::kNoTag
                          ? " under node " + std::to_string(parent->tag())
                          : std::string();
  state.log().write(std::string(page) + ": the layout has no widget of the kind needed with tag " +
                    std::to_string(tag) + where);
}

void setLabelText(State& state, engine::Node* parent, int tag, std::string text,
                  std::string_view page) {
  if (auto* label = widget<engine::Label>(state, parent, tag, page))
    label->setText(std::move(text));
}

// Text passes unchanged and a number is formatted; a field of another kind, nil included, gives an
// empty string.
std::string shownText(const Value& field) {
  if (field.isText())
    return std::string(field.text());
  if (field.isNumber())
    return runtime::formatNumber(field.number());
  return {};
}

engine::NodePtr screenLabel(std::string text, double fontSize) {
  return engine::Label::create(std::move(text), std::string(utils::kLabelNameHeiTi), fontSize);
}

engine::NodePtr placeMark(State& state, std::size_t position, bool picture, double fontSize) {
  // Pictures serve positions 1 to 3 only: position 2 loads UI_common_word_2.png, while position 4,
  // or 2 with `picture` false, becomes a text label.
  if (picture && position >= 1 && position <= 3) {
    return engine::Sprite::createWithFile(
        platform::engineOf(state).pictures(),
        "activitynew/UI_common_word_" + std::to_string(position) + ".png");
  }
  return screenLabel(std::to_string(position), fontSize);
}

}  // namespace arpg::script::module
