#pragma once

#include "script/copy/editor_level.hpp"

namespace arpg::script::copy {

// The levels of chapter 1 (the forest) that are made in the editor form.
const std::vector<const EditorLevel*>& chapter1EditorLevels();

}  // namespace arpg::script::copy
