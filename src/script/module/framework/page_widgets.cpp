// No load path of its own: the window framework shared by the hub, its pages and the windows.
#include "script/module/framework/page_widgets.hpp"

#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::State;
using runtime::Value;

// Helpers that find widgets in a loaded layout and turn data into text, labels and ranking marks.
// The `widget` template reports here both when the child is absent and when it is of another type,
// so one log line covers both cases. The parent's tag is added only when there is a parent and it
// has one.
void missingWidget(State& state, engine::Node* parent, int tag, std::string_view page) {
  std::string where = parent && parent->tag() != engine::Node::kNoTag
                          ? " under node " + std::to_string(parent->tag())
                          : std::string();
  state.log().write(std::string(page) + ": the layout has no widget of the kind needed with tag " +
                    std::to_string(tag) + where);
}

void setLabelText(State& state, engine::Node* parent, int tag, std::string text,
                  std::string_view page) {
  // A null result has already been logged by `widget`, so the text is dropped without a second
  // line.
  if (auto* label = widget<engine::Label>(state, parent, tag, page))
    label->setText(std::move(text));
}

const std::string* descriptionText(State& state, double row, std::string_view page) {
  // The answer points into the table's own row and is not a copy, so the caller must neither free
  // it nor keep it longer than the table.
  if (const config::DescriptionRow* found = config::descriptionTable().row(state, row))
    return &found->description;
  state.log().write(std::string(page) + ": no festival_description row " +
                    runtime::formatNumber(row));
  return nullptr;
}

std::string shownText(const Value& field) {
  // Nil, booleans and tables pass both tests and end as an empty text, so an absent field shows as
  // a blank label.
  if (field.isText())
    return std::string(field.text());
  if (field.isNumber())
    return runtime::formatNumber(field.number());
  return {};
}

engine::NodePtr screenLabel(State& state, std::string text, double fontSize) {
  return engine::Label::create(platform::engineOf(state).measuringSurface(), std::move(text),
                               std::string(utils::kLabelNameHeiTi), fontSize);
}

engine::NodePtr placeMark(State& state, std::size_t position, bool picture, double fontSize) {
  // Positions count from 1. With `picture` set, 2 gives UI_common_word_2.png and 4 gives the label
  // "4"; without it, 2 is a label too.
  if (picture && position >= 1 && position <= 3) {
    return engine::Sprite::createWithFile(
        platform::engineOf(state).surface(),
        "activitynew/UI_common_word_" + std::to_string(position) + ".png");
  }
  return screenLabel(state, std::to_string(position), fontSize);
}

}  // namespace arpg::script::module
