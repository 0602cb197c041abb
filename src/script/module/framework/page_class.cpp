// No load path of its own: the window framework shared by the hub, its pages and the windows.
#include "script/module/framework/page_class.hpp"

#include "runtime/table.hpp"
#include "script/utils/node_class.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// Runs ccbNode's ctor on `self` with the layout `file`: answers the loaded layout (none when it
// was not loaded), or nothing at all, with one line, when there is no window base to run.
std::optional<engine::Node*> loadLayout(State& state, const Value& self, std::string_view cls,
                                        std::string_view file, bool swallow) {
  TablePtr rec = self.table();
  // The base is looked up by its global name each time a window loads its layout, not kept from
  // the time the class was defined.
  TablePtr base = state.global("ccbNode").table();
  if (!rec || !base) {
    state.log().write(std::string(cls) + ": the window base class ccbNode is not loaded");
    return std::nullopt;
  }
  auto options = Table::make();
  options->set("f", Value(std::string(file)));
  options->set("l", Value(swallow));
  // The base ctor gets the derived window itself as its first argument, so it works on this
  // window's own record. `_ccb` is read only afterwards. A null pointer inside the optional means
  // no layout, which callers tell apart from an empty optional.
  state.invoke(base->get("ctor"), {self, Value(options)});
  return platform::nodeOf(rec->get("_ccb"));
}

}  // namespace

engine::NodePtr loadPageLayout(State& state, const Value& self, std::string_view cls,
                               std::string_view file, bool swallow) {
  std::optional<engine::Node*> layout = loadLayout(state, self, cls, file, swallow);
  // An empty optional has already been logged, so nothing more is written here. A null layout goes
  // on to the check for child 1 and shares its log line.
  if (!layout)
    return nullptr;
  engine::Node* root = *layout ? (*layout)->childByTag(1) : nullptr;
  if (!root) {
    state.log().write(std::string(cls) + ": the layout " + std::string(file) + " has no node 1");
    return nullptr;
  }
  // Answers shared ownership, so the root stays valid for the caller even if it is taken out of
  // the tree while the page is being built.
  return root->shared_from_this();
}

engine::NodePtr loadWindowLayout(State& state, const Value& self, std::string_view cls,
                                 std::string_view file, bool swallow) {
  std::optional<engine::Node*> layout = loadLayout(state, self, cls, file, swallow);
  if (!layout)
    return nullptr;
  if (!*layout) {
    state.log().write(std::string(cls) + ": the layout " + std::string(file) + " was not loaded");
    return nullptr;
  }
  return (*layout)->shared_from_this();
}

std::optional<engine::Vec2> touchPoint(const Value& touch) {
  const TablePtr& t = touch.table();
  // Both coordinates must be numbers: a table with x 3 and no y gives none, not a point with a
  // zero in it.
  if (!t || !t->get("x").isNumber() || !t->get("y").isNumber())
    return std::nullopt;
  return engine::Vec2{t->get("x").number(), t->get("y").number()};
}

namespace detail {

namespace {

void makeClassOver(State& state, std::string_view name, const Value& base, Maker make,
                   Builder build, std::vector<std::pair<std::string, runtime::NativeFn>> methods) {
  std::string cname(name);
  Value cls = utils::makeNodeClass(state, cname, base);
  const TablePtr& c = cls.table();
  // The closure holds `make`, `build` and `cname` by value because it runs long after this call
  // returns, when the view `name` may no longer point at live text.
  c->set("ctor", Value(runtime::makeFunction(
                     cname + ".ctor", [make, build, cname](State& s, Args a) -> ValueList {
                       const Value& self = runtime::arg(a, 0);
                       if (!platform::nodeOf(self)) {
                         s.log().write(cname + ".ctor: not called on a window");
                         return {};
                       }
                       std::shared_ptr<platform::NodeController> controller = make(s, self);
                       // The controller is attached before `build` runs, so a class method called
                       // during the build already finds it through `controllerAs`. The local
                       // pointer also keeps it alive until `build` returns.
                       platform::setController(self, controller);
                       // `build` sees only the arguments after the window: a ctor called with
                       // (window, 5) passes on (5). An empty list is passed as it is, since it has
                       // no first element to drop.
                       build(s, *controller, a.empty() ? a : a.subspan(1));
                       return {};
                     })));
  // Methods are set after the ctor, so one listed under the name `ctor` would replace it.
  for (auto& [method, fn] : methods)
    c->set(method, Value(runtime::makeFunction(cname + "." + method, std::move(fn))));
  // The global is set last, once the class has its ctor and all its methods.
  state.setGlobal(name, cls);
}

}  // namespace

void makePageClass(State& state, std::string_view name, Maker make, Builder build,
                   std::vector<std::pair<std::string, runtime::NativeFn>> methods) {
  // `ccbNode` is read at this moment to become the base, so its module has to run before any page
  // class is defined.
  makeClassOver(state, name, state.global("ccbNode"), std::move(make), std::move(build),
                std::move(methods));
}

void makeLayerClass(State& state, std::string_view name, Maker make, Builder build,
                    std::vector<std::pair<std::string, runtime::NativeFn>> methods) {
  std::string cname(name);
  // The base here is a function instead of a class table, and each call to it creates a new layer.
  // `ccbNode` plays no part in it.
  Value layer(runtime::makeFunction(cname + ".layer", [](State& s, Args) {
    return ValueList(platform::nodeValue(s, engine::Layer::create()));
  }));
  makeClassOver(state, name, layer, std::move(make), std::move(build), std::move(methods));
}

}  // namespace detail

}  // namespace arpg::script::module
