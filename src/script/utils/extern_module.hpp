#pragma once

#include <optional>
#include <string_view>

#include "runtime/state.hpp"

namespace arpg::script::utils {

// `utils/extern`: defines the shared utilities of the activity modules as globals (`class` of
// both kinds, `clone`, `handler`, `include`, `schedule`, `splitString`, `splitRecordList`,
// `strTotabel`, `getDifficultStr` with `copy_difficult`, `dumpRecord`, `createIcon` with its
// frame tables `item_type_id` and `card_type_id`) and does no other work.
void externModule(runtime::State& state);

// The name of event-dungeon difficulty 1 to 4; none for any other value.
std::optional<std::string_view> difficultyName(double difficulty);

}  // namespace arpg::script::utils
