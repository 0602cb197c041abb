#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/asset_root.hpp"

namespace arpg::content {

// Content files are read whole; past this size a file is refused instead of read.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{16} << 20;

// The text of `file`, a path relative to the asset root ("config/item_table.records"), or none
// with the one line that says why: no root set, a path that leaves the assets, a file that is
// missing, no regular file, too large or unreadable.
std::optional<std::string> readContentFile(const runtime::AssetRoot& root, std::string_view file,
                                           std::string& line);

}  // namespace arpg::content
