/*
 * Defines window classes whose behaviour lives in a typed PageWindow object. definePageClass
 * installs a constructor on the class; when a window is made, that constructor loads the layout,
 * makes the typed object, binds it to the record and root, installs the callable methods and only
 * then builds. The installed functions own the typed object, while it refers back to the record
 * weakly, so the two don't keep each other alive.
 */
#include "script/module/page_window.hpp"

#include <optional>
#include <utility>

#include "runtime/function.hpp"
#include "script/module/activity_model.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/node_class.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {
constexpr int kRootTag = 1;
}  // namespace

// Ties the typed side to its window once the layout is loaded.
struct PageWindowBinding {
  static void bind(PageWindow& page, const TablePtr& self, const engine::NodePtr& root) {
    page.self_ = self;
    page.root_ = root;
  }
};

Value PageWindow::self() const {
  // The record is held weakly, so it must be locked at each use; once it is gone the result is nil
  // and bindButton does nothing.
  TablePtr t = self_.lock();
  return t ? Value(t) : Value();
}

void PageWindow::bindButton(State& state, engine::Node& button) const {
  Value s = self();
  if (s.isTable())
    platform::callMethod(state, s, "registerControlEvent",
                         {platform::nodeValue(state, button.shared_from_this())});
}

double numberArg(const Value& v, double fallback) {
  std::optional<double> d = numberOf(v);
  return d ? *d : fallback;
}

namespace {

ValueList construct(State& s, Args a, const PageClass& cls) {
  const Value& self = arg(a, 0);
  TablePtr rec = self.table();
  if (!rec || !platform::nodeOf(self)) {
    s.log().write(cls.name + ".ctor: not called on a window");
    return {};
  }
  TablePtr base = rec->get("super").table();
  auto options = Table::make();
  options->set("f", cls.layout);
  options->set("l", false);
  if (base)
    s.invoke(base->get("ctor"), {self, Value(options)});
  engine::Node* layout = platform::nodeOf(rec->get("_ccb"));
  engine::Node* root = layout ? layout->childByTag(kRootTag) : nullptr;
  if (!root) {
    s.log().write(cls.name + ": the layout " + cls.layout + " has no node " +
                  std::to_string(kRootTag));
    return {};
  }
  // Argument 0 is the window itself, so the factory gets the arguments from 1 on. A class without
  // a factory stops here, with its layout loaded and no methods installed.
  std::shared_ptr<PageWindow> page = cls.make ? cls.make(s, a.subspan(1)) : nullptr;
  if (!page)
    return {};
  // Comes before the build, because root(), self() and bindButton work only through the two
  // pointers set here.
  PageWindowBinding::bind(*page, rec, root->shared_from_this());
  // The record owns the typed side through these functions, and nothing else does.
  rec->set("OnButton",
           Value(runtime::makeFunction(cls.name + ".OnButton", [page](State& st, Args b) {
             // Called as a method, so argument 0 is the window and the sender is argument 1.
             engine::Node* sender = platform::nodeOf(arg(b, 1));
             if (sender)
               page->onButton(st, sender->tag());
             return ValueList();
           })));
  for (const PageMethod& m : cls.methods) {
    auto call = m.call;
    rec->set(m.name,
             Value(runtime::makeFunction(cls.name + "." + m.name, [page, call](State& st, Args b) {
               // Drops the window from the front of the arguments; the empty test is needed
               // because subspan(1) on an empty span is undefined.
               call(*page, st, b.empty() ? b : b.subspan(1));
               return ValueList();
             })));
  }
  page->build(s);
  return {};
}

}  // namespace

void definePageClass(State& state, PageClass cls) {
  state.require("script/module/ccbNode");
  Value c = utils::makeNodeClass(state, cls.name, state.global("ccbNode"));
  const TablePtr& t = c.table();
  if (!t)
    return;
  // Copied before `cls` is moved into shared storage, since the name is still needed for the
  // constructor and the global.
  std::string name = cls.name;
  auto shared = std::make_shared<const PageClass>(std::move(cls));
  t->set("ctor", Value(runtime::makeFunction(name + ".ctor", [shared](State& s, Args a) {
           return construct(s, a, *shared);
         })));
  state.setGlobal(name, c);
}

}  // namespace arpg::script::module
