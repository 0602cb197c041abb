#pragma once

#include <string>
#include <string_view>

#include "content/field.hpp"
#include "content/loader.hpp"
#include "runtime/state.hpp"

namespace arpg::content {

// The file of the backgrounds that have set-up hooks.
inline constexpr std::string_view kBackgroundFile = "background/backgrounds.records";

// One background that has a module of the layer (`background/background/<background>`): the
// elements the host sets up when it builds the background, in the order it sets them up, and
// those of them whose hook `<element>_Setup` the module defines. The host calls a hook only
// where the function is defined, so an element without one is set up without a call. The layer
// reads the hooks and the stand-in host the elements, from this one row.
struct BackgroundRow {
  std::string background;
  PlainList elements;  // texts, "<layer>_<element>"
  PlainList hooks;     // texts, each one of `elements`
};

// Reads the text of the backgrounds' file: a list of rows, each refused alone with one line.
LoadedList<BackgroundRow> readBackgroundRows(std::string_view text, std::string_view file);

// The rows as one state sees them, read under its asset root at its first ask.
const LoadedList<BackgroundRow>& backgroundRows(runtime::State& state);

// The row of `background`, or none when the file gives it no sound row.
const BackgroundRow* backgroundRow(runtime::State& state, std::string_view background);

}  // namespace arpg::content
