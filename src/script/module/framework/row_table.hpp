// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/node.hpp"
#include "engine/table_view.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// How many rows a page's list has, and how row i (from 0) is drawn into its emptied cell.
struct RowSource {
  std::function<std::size_t(runtime::State&)> count;
  std::function<void(runtime::State&, engine::TableViewCell&, std::size_t)> fill;
};

// The pages' lists of rows: a vertical table that fills from the top and does not bounce, of
// `view` size, standing where `placeholder` stands (hidden in its place) when there is one. Every
// request of a row draws it afresh in an emptied cell, named after its row (from 1) so that a
// tester can point at it. The table asks through engine callbacks: a row that fails is one line
// naming `what` and stays empty. The caller adds the table to its root and loads it.
std::shared_ptr<engine::TableView> makeRowTable(runtime::State& state, std::string what,
                                                engine::Node* placeholder, engine::Size view,
                                                engine::Size rowSize, RowSource rows);

}  // namespace arpg::script::module
