#pragma once

#include <string_view>
#include <vector>

namespace arpg::script::utils {

// Cuts `text` at every occurrence of `separator`, matched literally. Empty fragments stay: a text
// that ends with the separator gives an empty last fragment and an empty text gives one empty
// fragment. An empty separator gives the whole text as the one fragment.
std::vector<std::string_view> splitString(std::string_view text, std::string_view separator);

// Cuts a joined list of record literals at `separator` as RecordListCutter does: never where the
// separator stands inside a quoted text or inside braces. For a list whose literals hold no
// separator this gives exactly the fragments of splitString; where a quoted text does hold one
// (a player's name), the record stays whole instead of falling apart into fragments that could
// read as records of their own; a record whose quote or brace never closes ends at the first
// separator that nothing sound around it hides.
std::vector<std::string_view> splitRecordList(std::string_view text, char separator);

}  // namespace arpg::script::utils
