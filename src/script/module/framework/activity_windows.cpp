// No load path of its own: the window functions of script/module/activityModle.
#include "script/module/framework/activity_windows.hpp"

#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// These are load paths for require, kept apart from the class globals: the path ending in
// mav_Discount_Activity belongs to the class DiscountActivity.
constexpr std::string_view kWindowModules[] = {
    "script/module/activityMain",          "script/module/mav_Activity_buyCoin",
    "script/module/mav_Activity_sevenDay", "script/module/mav_Activity_cityfirstCharge",
    "script/module/mav_Discount_Activity",
};

// Ties together the names one window goes by: load and get are keys of functions on the model
// record, field is where the built window is kept, cls is the global that holds its class. The
// views point at string literals, so the copies captured in define stay valid.
struct Window {
  std::string_view load;
  std::string_view get;
  std::string_view field;
  std::string_view cls;
};

constexpr Window kHub{"loadView", "getView", "activityMain", "activityMain"};
constexpr Window kBuyCoin{"loadBuyCoinView", "getBuyCoinView", "buyCoinView", "buyCoin"};
constexpr Window kSevenDay{"loadSevenView", "getSevenView", "sevenView", "sevenDay"};
constexpr Window kFirst{"loadFirstView", "getFirstView", "firstRView", "cityfirstCharge"};
constexpr Window kDiscount{"loadDiscountActivity", "getDiscountActivity", "discountShopView",
                           "DiscountActivity"};

// Builds the window unless the model holds one; answers the window held.
Value load(State& s, const Window& w, std::vector<Value> args) {
  // A field whose node is gone counts as empty here, so the build below runs and overwrites the
  // stale value.
  Value held = heldWindow(s, w.field);
  if (!held.isNil())
    return held;
  // Checked before the constructor runs, so no window is built while there is no record to keep it
  // in.
  TablePtr model = activityModel(s, w.load);
  if (!model)
    return Value();
  // The class is looked up by its global name at each build, so one that is defined after these
  // functions were set is still found.
  TablePtr cls = s.global(w.cls).table();
  Value make = cls ? cls->get("new") : Value();
  if (!make.isFunction()) {
    s.log().write("activityModle." + std::string(w.load) + ": the window class " +
                  std::string(w.cls) + " is not loaded");
    return Value();
  }
  // Args is made from the pointer and size of args, which therefore has to live until the
  // constructor returns.
  Value window = s.invoke(make, Args(args.data(), args.size())).first();
  // A result without a node is refused before the store, so the field keeps what it had.
  if (!platform::nodeOf(window)) {
    s.log().write("activityModle." + std::string(w.load) + ": " + std::string(w.cls) +
                  ".new made no window");
    return Value();
  }
  // The constructor may have run script that replaced the model's record: store in the one the
  // global names now.
  if (TablePtr now = activityModel(s, w.load))
    now->set(w.field, window);
  return window;
}

// Reads allActs on each call, even when a hub is already held; the list then goes unused, and the
// standing hub does not change.
Value loadHub(State& s) {
  TablePtr m = activityModel(s, kHub.load);
  if (!m)
    return Value();
  return load(s, kHub, {m->get("allActs")});
}

// With withArgument false the constructor gets no arguments, whatever the script passed to the
// load function.
void define(Table& model, const Window& w, bool withArgument) {
  model.set(w.load, Value(runtime::makeFunction("activityModle." + std::string(w.load),
                                                [w, withArgument](State& s, Args a) {
                                                  std::vector<Value> args;
                                                  if (withArgument)
                                                    args.push_back(arg(a, 0));
                                                  return ValueList(load(s, w, std::move(args)));
                                                })));
  // The get function never builds: before the first load, or once the node is gone, it answers
  // none.
  model.set(w.get,
            Value(runtime::makeFunction("activityModle." + std::string(w.get), [w](State& s, Args) {
              return ValueList(heldWindow(s, w.field));
            })));
}

}  // namespace

void loadWindowModules(State& state) {
  for (std::string_view m : kWindowModules)
    state.require(m);
}

Value loadView(State& state) {
  return loadHub(state);
}

Value loadBuyCoinView(State& state, const Value& stateLiteral) {
  return load(state, kBuyCoin, {stateLiteral});
}

Value loadSevenView(State& state) {
  return load(state, kSevenDay, {});
}

Value loadFirstView(State& state, const Value& firstLiteral) {
  return load(state, kFirst, {firstLiteral});
}

Value loadDiscountActivity(State& state) {
  return load(state, kDiscount, {});
}

// Reads the global directly instead of through activityModel, so asking before the model exists
// answers none without a log line.
Value heldWindow(State& state, std::string_view field) {
  Value model = state.global(kActivityModel);
  Value held = model.isTable() ? model.table()->get(field) : Value();
  return platform::nodeOf(held) ? held : Value();
}

// The hub is set apart from define because its constructor argument comes from the model, not from
// the caller.
void defineWindowFunctions(Table& model) {
  define(model, kBuyCoin, true);
  define(model, kSevenDay, false);
  define(model, kFirst, true);
  define(model, kDiscount, false);
  // The hub is built with the open ids that the model holds when it is built.
  model.set(kHub.load, Value(runtime::makeFunction("activityModle.loadView", [](State& s, Args) {
              return ValueList(loadHub(s));
            })));
  model.set(kHub.get, Value(runtime::makeFunction("activityModle.getView", [](State& s, Args) {
              return ValueList(heldWindow(s, kHub.field));
            })));
}

}  // namespace arpg::script::module
