#pragma once

#include <optional>

#include "engine/node.hpp"
#include "runtime/state.hpp"

namespace arpg::script::utils {

// Frames of the icon by item quality (`item_type_id`, 0-6) and by card quality
// (`card_type_id`, 0-5; a card quality of 10 or more is reduced by 10 first). Answers none for
// a quality without a frame.
const char* itemFrame(double quality);
const char* cardFrame(double quality);
// Defines the globals `item_type_id` and `card_type_id` from the tables above.
void defineRewardFrames(runtime::State& state);

// The reward icon: a sprite of the quality frame carrying the picture, the level badge of
// items of `itemType` 9, the count label when the count is above 1 and, unless `touch` is
// false, a button bearing the id as its tag that opens the item or card popup. Reads the rows
// of `item_table` and `card_table`. A kind other than 0 and 1, or an id without a row, gives an
// empty sprite and one log line, so that the caller can still place what it gets.
engine::NodePtr createIcon(runtime::State& state, double kind, double id,
                           std::optional<double> count, bool touch);

// Defines the global `createIcon`(kind, id, count, touch) answering the icon's node record.
void defineCreateIcon(runtime::State& state);

}  // namespace arpg::script::utils
