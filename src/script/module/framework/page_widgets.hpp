// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/node.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"

namespace arpg::script::module {

// What the hub's pages share in finding and filling their widgets. A widget the layout lacks,
// or of another kind, is one host-log line that names the page and the tag, and the step that
// needed it is skipped.

// The child of `parent` tagged `tag` as a T, or none with one line naming `page`.
template <class T>
T* widget(runtime::State& state, engine::Node* parent, int tag, std::string_view page);
void missingWidget(runtime::State& state, engine::Node* parent, int tag, std::string_view page);

template <class T>
T* widget(runtime::State& state, engine::Node* parent, int tag, std::string_view page) {
  engine::Node* child = parent ? parent->childByTag(tag) : nullptr;
  if (auto* typed = dynamic_cast<T*>(child))
    return typed;
  missingWidget(state, parent, tag, page);
  return nullptr;
}

// Sets the text of the label tagged `tag` under `parent`. The text is shown as it stands: a
// label reads no markup.
void setLabelText(runtime::State& state, engine::Node* parent, int tag, std::string text,
                  std::string_view page);

// A field of a server record as a label shows it: a number as the log writes numbers, a text as
// it stands, anything else as nothing.
std::string shownText(const runtime::Value& field);

// The text of festival_description row `row`; none, with one line naming `page`, when the table
// lacks the row.
const std::string* descriptionText(runtime::State& state, double row, std::string_view page);

// A plain label in the screens' font.
engine::NodePtr screenLabel(runtime::State& state, std::string text, double fontSize);

// The place of a ranking row: the place picture of 1, 2 or 3 ("activitynew/UI_common_word_%d.png")
// when `picture` holds and the position has one, else the position as a label of `fontSize`.
engine::NodePtr placeMark(runtime::State& state, std::size_t position, bool picture,
                          double fontSize);

}  // namespace arpg::script::module
