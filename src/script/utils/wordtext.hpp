#pragma once

#include <string_view>

#include "runtime/state.hpp"
#include "script/named_values.hpp"

namespace arpg::script::utils {

// The font file of every label of the activity windows and of the reward icons.
inline constexpr std::string_view kLabelNameHeiTi = "fonts/FZZhengHei-DB-GBK.ttf";

// The interface texts of the activity windows and the list of practice difficulties, in the
// order the module defines them (assets/text/README.md); fill their fields with formatText.
const NamedValuesFile& wordtextFile();
// The text of `name`; empty when there is none.
std::string_view wordText(runtime::State& state, std::string_view name);

// `utils/wordtext`: defines `Label_Name_HeiTi` and the globals of its file, and does no other
// work.
void wordtextModule(runtime::State& state);

}  // namespace arpg::script::utils
