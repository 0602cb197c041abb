// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/node.hpp"
#include "engine/table_view.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/module/framework/page.hpp"

namespace arpg::script::module {

// The kind of the pages whose body is a list of rows: a table view that asks the page how many
// rows it has (rowCount) and has the page build row i (from 0) into an emptied cell (fillRow).
// The table holds the page weakly: a table that outlives its page shows no rows.
class RowListPage : public Page {
 public:
  using Page::Page;

 protected:
  // The page's table (see makeRowTable): of `view` size, rows of `rowSize`, standing where
  // `placeholder` stands; a row that fails is one line naming `what`. The caller adds it to its
  // root.
  std::shared_ptr<engine::TableView> makeRows(runtime::State& state, std::string what,
                                              engine::Node* placeholder, engine::Size view,
                                              engine::Size rowSize);

  // A new window of the row class `rowClass`, made by its `new` with `args`; none, with one line,
  // while that class is not loaded.
  runtime::Value newRow(runtime::State& state, std::string_view rowClass,
                        std::initializer_list<runtime::Value> args) const;

  virtual std::size_t rowCount() const = 0;
  virtual void fillRow(runtime::State& state, engine::TableViewCell& cell, std::size_t i) = 0;
};

}  // namespace arpg::script::module
