#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "runtime/state.hpp"

namespace arpg::script::utils {

// The font file of every label of the activity windows and of the reward icons.
inline constexpr std::string_view kLabelNameHeiTi = "fonts/FZZhengHei-DB-GBK.ttf";

struct WordText {
  std::string_view name;
  std::string_view text;
};

// The interface texts of the activity windows, in the order the module defines them; fill their
// fields with formatText.
const std::array<WordText, 45>& wordTexts();
// The text of `name`; empty when there is none.
std::string_view wordText(std::string_view name);

// `utils/wordtext`: defines `Label_Name_HeiTi`, `practice_place_diffculty` and the 45 texts as
// globals, and does no other work.
void wordtextModule(runtime::State& state);

}  // namespace arpg::script::utils
