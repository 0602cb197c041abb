// No load path of its own: the window framework shared by the hub, its pages and the windows.
#include "script/module/framework/row_list_page.hpp"

#include <utility>

#include "runtime/table.hpp"
#include "script/module/framework/row_table.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::module {

std::shared_ptr<engine::TableView> RowListPage::makeRows(runtime::State& state, std::string what,
                                                         engine::Node* placeholder,
                                                         engine::Size view, engine::Size rowSize) {
  // The callbacks capture this weak pointer because the table keeps them: a strong one would let
  // the table keep its page alive.
  std::weak_ptr<RowListPage> page = platform::controllerAs<RowListPage>(self());
  return makeRowTable(state, std::move(what), placeholder, view, rowSize,
                      {[page](runtime::State&) -> std::size_t {
                         // The lock is taken anew at every request, and a page that is gone counts
                         // as 0 rows.
                         std::shared_ptr<RowListPage> p = page.lock();
                         return p ? p->rowCount() : 0;
                       },
                       [page](runtime::State& s, engine::TableViewCell& cell, std::size_t i) {
                         // The locked pointer keeps the page alive until fillRow returns; without
                         // a page the cell stays empty.
                         if (std::shared_ptr<RowListPage> p = page.lock())
                           p->fillRow(s, cell, i);
                       }});
}

runtime::Value RowListPage::newRow(runtime::State& state, std::string_view rowClass,
                                   std::initializer_list<runtime::Value> args) const {
  // The class is looked up by name at each call, so one loaded after the page was built is still
  // found.
  runtime::TablePtr c = state.global(rowClass).table();
  runtime::Value make = c ? c->get("new") : runtime::Value();
  if (!make.isFunction()) {
    state.log().write(std::string(cls()) + ": the class " + std::string(rowClass) +
                      " is not loaded");
    return runtime::Value();
  }
  // Only the first result of `new` is passed on; callers must also expect the empty value returned
  // above.
  return state.invoke(make, args).first();
}

}  // namespace arpg::script::module
