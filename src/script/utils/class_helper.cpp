/*
 * Builds classes, instances and bound methods out of plain records. A class made from a record
 * starts as a clone of it, and its `new` leads to newInstance, which links a fresh record to the
 * class and runs the constructor. Constructors and handlers both receive their object through
 * withSelf.
 */
#include "script/utils/class_helper.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/script_error.hpp"

namespace arpg::script::utils {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// Arguments (5, 7) reach `fn` as (self, 5, 7). The joined list lives in this frame, so it is valid
// only until the call returns.
ValueList withSelf(State& state, const Value& fn, const Value& self, Args args) {
  std::vector<Value> all;
  all.reserve(args.size() + 1);
  all.push_back(self);
  all.insert(all.end(), args.begin(), args.end());
  return state.invoke(fn, Args(all.data(), all.size()));
}

// Good for one copy only: the map of finished copies and the once-only log flag both belong to a
// single run, so cloneValue makes a new one each time.
class Cloner {
 public:
  explicit Cloner(runtime::HostLog& log) : log_(log) {}

  Value copy(const Value& v, std::size_t depth = 0) {
    const TablePtr& src = v.table();
    if (!src)
      return v;
    // Looked up before the depth test, so a record already copied is still linked when met again
    // below the limit.
    if (auto it = copies_.find(src.get()); it != copies_.end())
      return Value(it->second);
    // The outermost record has depth 0, so depth 32 is still copied and depth 33 becomes nil.
    if (depth > kMaxCloneDepth) {
      if (!capped_)
        log_.write("clone: records nested deeper than " + std::to_string(kMaxCloneDepth) +
                   " levels are left out");
      capped_ = true;
      return Value();
    }
    TablePtr out = Table::make();
    // Entered before it is filled: a record that holds itself then finds this copy instead of
    // recursing.
    copies_.emplace(src.get(), out);
    out->setPrototype(src->prototype());
    // Walk a snapshot: the source may be among the records being copied into.
    for (const Table::Entry& e : src->entries())
      out->set(copy(e.key, depth + 1), copy(e.value, depth + 1));
    return Value(out);
  }

 private:
  runtime::HostLog& log_;
  bool capped_ = false;
  std::unordered_map<const Table*, TablePtr> copies_;
};

}  // namespace

TablePtr makeClass(runtime::HostLog& log, std::string_view name, const Value& base) {
  TablePtr cls;
  if (base.isTable()) {
    cls = cloneValue(log, base).table();
    // Set after the cloning, so `super` is the original base, not a copy, and replaces any `super`
    // the base brought along.
    cls->set("super", base);
  } else {
    cls = Table::make();
    cls->set("ctor",
             Value(runtime::makeFunction("ctor", [](State&, Args) { return ValueList(); })));
  }
  cls->set("__cname", Value(name));
  // The class holds its `new`; a strong link back would keep both alive for ever.
  std::weak_ptr<Table> weak = cls;
  // Also replaces a `new` cloned from the base, which would go on making instances of the base.
  cls->set("new", Value(runtime::makeFunction("new", [weak](State& s, Args args) -> ValueList {
             TablePtr c = weak.lock();
             if (!c)
               throw runtime::ScriptError("new: the class is gone");
             return Value(newInstance(s, c, args));
           })));
  return cls;
}

TablePtr newInstance(State& state, const TablePtr& cls, Args args) {
  TablePtr instance = Table::make();
  instance->setPrototype(cls);
  instance->set("class", Value(cls));
  // The instance has no `ctor` of its own, so the lookup works only once the prototype is set.
  // What the constructor answers is dropped.
  withSelf(state, instance->member(std::string_view("ctor")), Value(instance), args);
  return instance;
}

Value cloneValue(runtime::HostLog& log, const Value& value) {
  return Cloner(log).copy(value);
}

runtime::FunctionPtr makeHandler(Value object, Value method) {
  return runtime::makeFunction("handler", [object, method](State& s, Args args) {
    return withSelf(s, method, object, args);
  });
}

}  // namespace arpg::script::utils
