// No load path of its own: serves script/module/mav_Activity_copySort,
// script/module/mav_Activity_practicePlace, script/module/mav_Activity_strongAce.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/node.hpp"
#include "engine/scroll_view.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"

namespace arpg::script::module {

// Draws one row of a ranking into an empty cell: `position` counts from 1.
using RankingRowPainter =
    std::function<void(runtime::State& state, engine::Node& cell, std::size_t position)>;

// Puts a ranking table in the place of `placeholder`: the placeholder is hidden, and a vertical
// table view of its size, anchor and position, filled from the top and without bounce, stands
// beside it in its parent with one row of `rowSize` per entry. A table that an earlier answer
// put there is removed first, so the same answer twice shows one table. Rows are drawn as they
// come into view, a reused row emptied first; `paint` must hold what it draws by value, since
// the table outlives the call. The table asks through engine callbacks: a row that fails is one
// line naming `page` and stays empty.
void showRankingTable(runtime::State& state, std::string_view page, engine::ScrollView& placeholder,
                      std::size_t rows, engine::Size rowSize, RankingRowPainter paint);

// The entries of a record's ranking (`list`, a list of records in ranking order). An entry that
// is no record is skipped with one line naming `page`; a record without a list has none.
std::vector<runtime::TablePtr> rankingEntries(runtime::State& state,
                                              const runtime::TablePtr& record,
                                              std::string_view page);

// The name under which the table stands in the placeholder's parent.
inline constexpr const char* kRankingTableName = "rankingTable";

}  // namespace arpg::script::module
