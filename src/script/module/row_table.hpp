#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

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

// The same over a page held weakly (the page's type is the one `count` reads): a table that
// outlives its page shows no rows. `fill` is called as fill(page, state, cell, i), a member
// function of the page as well as any other callable.
template <class Page, class Fill>
std::shared_ptr<engine::TableView> makeRowTable(runtime::State& state, std::string what,
                                                engine::Node* placeholder, engine::Size view,
                                                engine::Size rowSize,
                                                std::type_identity_t<std::weak_ptr<Page>> page,
                                                std::size_t (*count)(const Page&), Fill fill) {
  return makeRowTable(state, std::move(what), placeholder, view, rowSize,
                      {[page, count](runtime::State&) {
                         std::shared_ptr<Page> p = page.lock();
                         return p ? count(*p) : 0;
                       },
                       [page, fill](runtime::State& s, engine::TableViewCell& cell, std::size_t i) {
                         if (std::shared_ptr<Page> p = page.lock())
                           std::invoke(fill, *p, s, cell, i);
                       }});
}

}  // namespace arpg::script::module
