#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/node.hpp"
#include "engine/table_view.hpp"

namespace arpg::script::module {

// How many rows a page's list has, and how row i (from 0) is drawn into its emptied cell.
struct RowSource {
  std::function<std::size_t()> count;
  std::function<void(engine::TableViewCell&, std::size_t)> fill;
};

// The pages' lists of rows: a vertical table that fills from the top and does not bounce, of
// `view` size, standing where `placeholder` stands (hidden in its place) when there is one. Every
// request of a row draws it afresh in an emptied cell, named after its row (from 1) so that a
// tester can point at it. The caller adds the table to its root and loads it.
std::shared_ptr<engine::TableView> makeRowTable(engine::Node* placeholder, engine::Size view,
                                                engine::Size rowSize, RowSource rows);

// The same over a page held weakly (the page's type is the one `count` reads): a table that
// outlives its page shows no rows.
template <class Page, class Fill>
std::shared_ptr<engine::TableView> makeRowTable(engine::Node* placeholder, engine::Size view,
                                                engine::Size rowSize,
                                                std::type_identity_t<std::weak_ptr<Page>> page,
                                                std::size_t (*count)(const Page&), Fill fill) {
  return makeRowTable(placeholder, view, rowSize,
                      {[page, count] {
                         std::shared_ptr<Page> p = page.lock();
                         return p ? count(*p) : 0;
                       },
                       [page, fill](engine::TableViewCell& cell, std::size_t i) {
                         if (std::shared_ptr<Page> p = page.lock())
                           fill(*p, cell, i);
                       }});
}

}  // namespace arpg::script::module
