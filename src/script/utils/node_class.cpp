#include "script/utils/node_class.hpp"

#include <memory>
#include <vector>

#include "runtime/script_error.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/ccb_node.hpp"

namespace arpg::script::utils {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {
// The node-making function of a node class, kept under a key no window uses.
constexpr std::string_view kMaker = "__create";
}  // namespace

bool isNodeClassBase(const Value& base) {
  if (base.isFunction())
    return true;
  const TablePtr& t = base.table();
  return t && t->get(kMaker).isFunction();
}

namespace {
// Whether `cls` is the window base class or derives from it, along its `super` links.
bool derivesFromWindowBase(const TablePtr& cls) {
  int steps = 0;
  for (TablePtr c = cls; c && steps < 64; c = c->get("super").table(), ++steps) {
    if (c->get("__cname").text() == "ccbNode")
      return true;
  }
  return false;
}
}  // namespace

Value makeNodeClass(State& state, const std::string& name, const Value& base) {
  auto cls = Table::make();
  Value maker;
  if (base.isFunction()) {
    maker = base;
  } else if (const TablePtr& b = base.table()) {
    b->forEach([&](const Value& k, const Value& v) { cls->set(k, v); });
    maker = b->get(kMaker);
    cls->set("super", base);
  }
  cls->set(kMaker, maker);
  cls->set("ctor",
           Value(runtime::makeFunction(name + ".ctor", [](State&, Args) { return ValueList(); })));
  cls->set("__cname", name);
  // The class holds its `new`; `new` must not hold the class, or neither would ever go.
  std::weak_ptr<Table> weak = cls;
  cls->set("new", Value(runtime::makeFunction(name + ".new", [weak](State& s, Args args) {
             TablePtr c = weak.lock();
             if (!c)
               return ValueList();
             Value node = s.invoke(c->get(kMaker), args).first();
             const TablePtr& rec = node.table();
             if (!rec)
               throw runtime::ScriptError("the node maker of a class made no node");
             c->forEach([&](const Value& k, const Value& v) { rec->set(k, v); });
             rec->set("class", Value(c));
             std::vector<Value> ctorArgs;
             ctorArgs.reserve(args.size() + 1);
             ctorArgs.push_back(node);
             ctorArgs.insert(ctorArgs.end(), args.begin(), args.end());
             s.invoke(rec->get("ctor"), Args(ctorArgs.data(), ctorArgs.size()));
             return ValueList(node);
           })));
  // A window class is the controller of the layouts that name it (the hub as "activityMain").
  if (name != "ccbNode" && derivesFromWindowBase(cls))
    module::registerLayoutController(state, Value(cls));
  return Value(cls);
}

}  // namespace arpg::script::utils
