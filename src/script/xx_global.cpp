/*
 * Builds the script globals of `xxGlobal`: wrappers over the state's event bus, a table of shared
 * AI data, and number helpers for interpolation, curves and rectangles. The helpers read their
 * arguments by position and leave the arithmetic to small functions, which the *Keys variants
 * apply field by field to tables. A rectangle travels as four numbers in the order t, b, l, r,
 * where t is the upper bound and b the lower. Loading runs xxGlobalModule, which requires
 * ai_obj/ai_00 before it defines its own globals.
 */
#include "script/xx_global.hpp"

#include <algorithm>
#include <string>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/ai_log.hpp"

namespace arpg::script {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

double num(Args args, std::size_t i) {
  return arg(args, i).number();
}

// The share v is not clamped: from 0 to 10, 0.5 gives 5 and 1.5 gives 15.
double interpolate(double a, double b, double v) {
  return a + (b - a) * v;
}

double bezier(double a, double b, double c, double v) {
  double u = 1 - v;
  return a * u * u + 2 * b * u * v + c * v * v;
}

// The key names that follow the fixed arguments of the *Keys helpers.
template <class F>
TablePtr perKey(Args args, std::size_t firstKey, F valueOf) {
  auto out = Table::make();
  for (std::size_t i = firstKey; i < args.size(); ++i)
    out->set(args[i], valueOf(args[i]));
  return out;
}

// A record that is not a table counts as 0 in every field, so the *Keys helpers still answer a
// number for each key.
double field(const Value& record, const Value& key) {
  const TablePtr& t = record.table();
  return t ? t->get(key).number() : 0;
}

struct Rect {
  double t, b, l, r;
};

// Touching edges are no overlap: spans 0 to 5 and 5 to 9 give l = 5 and r = 5, hence false. After
// false, `out` may be partly filled and must not be used.
bool intersection(const Rect& one, const Rect& two, Rect& out) {
  out.l = std::max(one.l, two.l);
  out.r = std::min(one.r, two.r);
  if (out.l >= out.r)
    return false;
  out.b = std::max(one.b, two.b);
  out.t = std::min(one.t, two.t);
  return out.b < out.t;
}

Rect rectAt(Args args, std::size_t first) {
  return Rect{num(args, first), num(args, first + 1), num(args, first + 2), num(args, first + 3)};
}

void defineBus(State& state) {
  state.define("addEventListener", [](State& s, Args a) -> ValueList {
    eventBus(s).add(s.log(), arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4));
    return {};
  });
  state.define("removeEventListener", [](State& s, Args a) -> ValueList {
    if (eventBus(s).remove(arg(a, 0), arg(a, 1), arg(a, 2))) {
      s.log().write(aiLogLine("removeEventListener(" + runtime::toText(arg(a, 0)) + ", " +
                              runtime::toText(arg(a, 1)) + ")"));
    }
    return {};
  });
  state.define("dispatchEvent", DispatchEventCall{});
}

void defineGeometry(State& state) {
  state.define("interpolate", [](State&, Args a) -> ValueList {
    return Value(interpolate(num(a, 0), num(a, 1), num(a, 2)));
  });
  state.define("uninterpolate", [](State&, Args a) -> ValueList {
    double lo = num(a, 0), hi = num(a, 1), f = num(a, 2);
    // Equal ends give no ratio; 0 keeps the answer a number instead of an infinity.
    if (f == lo || hi == lo)
      return Value(0.0);
    // A value outside the ends gives a ratio outside 0 to 1: 15 between 0 and 10 is 1.5.
    return Value((f - lo) / (hi - lo));
  });
  state.define("interpolateKeys", [](State&, Args a) -> ValueList {
    double v = num(a, 2);
    // The closure may hold `a` and `v` by reference because perKey calls it before this function
    // returns.
    return Value(perKey(a, 3, [&](const Value& k) {
      return interpolate(field(arg(a, 0), k), field(arg(a, 1), k), v);
    }));
  });
  state.define("getBezierNumber", [](State&, Args a) -> ValueList {
    return Value(bezier(num(a, 0), num(a, 1), num(a, 2), num(a, 3)));
  });
  state.define("getBezierNumberKeys", [](State&, Args a) -> ValueList {
    double v = num(a, 3);
    return Value(perKey(a, 4, [&](const Value& k) {
      return bezier(field(arg(a, 0), k), field(arg(a, 1), k), field(arg(a, 2), k), v);
    }));
  });
  state.define("getRectIntersection", [](State&, Args a) -> ValueList {
    Rect out{};
    if (!intersection(rectAt(a, 0), rectAt(a, 4), out))
      return {};
    // Reached only with a real overlap; otherwise the caller gets no value at all rather than an
    // empty table.
    auto t = Table::make();
    t->set("t", out.t);
    t->set("b", out.b);
    t->set("l", out.l);
    t->set("r", out.r);
    return Value(t);
  });
  state.define("getRectIntersects", [](State&, Args a) -> ValueList {
    Rect out{};
    return Value(intersection(rectAt(a, 0), rectAt(a, 4), out));
  });
  state.define("getRectContains", [](State&, Args a) -> ValueList {
    Rect r = rectAt(a, 0);
    double x = num(a, 4), y = num(a, 5);
    // The l and b edges belong to the rectangle, the r and t edges do not, so a point on the
    // border between two neighbours lies in just one of them.
    return Value(r.l <= x && x < r.r && r.b <= y && y < r.t);
  });
  state.define("randomRect", [](State& s, Args a) -> ValueList {
    Rect r = rectAt(a, 0);
    // Drawn from the bound AI object's host, so this is meant for AI callbacks.
    double fx = s.invokeGlobal("aiGetRandom", {}).first().number();
    // A second draw keeps the two coordinates independent of each other.
    double fy = s.invokeGlobal("aiGetRandom", {}).first().number();
    ValueList out;
    out.push(interpolate(r.l, r.r, fx));
    out.push(interpolate(r.b, r.t, fy));
    return out;
  });
}

void xxGlobalModule(State& state) {
  state.require("ai_obj/ai_00");
  eventBus(state);  // the registry, empty at load
  defineBus(state);
  defineGeometry(state);
  auto store = Table::make();
  store->set("aiData", Table::make());
  store->set("aiSurroundData", Table::make());
  state.setGlobal("aiGlobalData", store);
}

}  // namespace

EventBus& eventBus(State& state) {
  return state.service<EventBus>();
}

ValueList DispatchEventCall::operator()(State& s, Args a) const {
  TablePtr event = arg(a, 2).table();
  if (!event) {
    // This does not stop the call: the dispatch below still runs, with a null event.
    s.log().write("dispatchEvent(" + runtime::toText(arg(a, 0)) + ", " +
                  runtime::toText(arg(a, 1)) + "): the event is a " +
                  std::string(arg(a, 2).kindName()) + ", not a record; listeners get nil");
  }
  eventBus(s).dispatch(s, arg(a, 0), arg(a, 1), event);
  return {};
}

void registerXxGlobal(runtime::ModuleRegistry& registry) {
  registry.add("xxGlobal", xxGlobalModule);
}

}  // namespace arpg::script
