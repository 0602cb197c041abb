/*
 * Publishes the combat formulas as functions that scripts and the host call by name. Running the
 * module binds the host's attribute reader to `calc_attr` and then defines the functions over that
 * binding. A call fetches the reader from the binding, builds a short-lived Formulas on it, passes
 * the arguments on as numbers and packs the answer into a value list. The arithmetic itself lives
 * in Formulas; here only argument positions and the order of results are decided.
 */
#include "script/formula/calc_attr.hpp"

#include <string_view>
#include <utility>

#include "host/host_classes.hpp"
#include "runtime/collector.hpp"
#include "runtime/script_error.hpp"
#include "script/formula/formulas.hpp"
#include "script/host_call.hpp"

namespace arpg::script::formula {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

double id(Args args, std::size_t i) {
  return runtime::arg(args, i).number();
}

// Defines `name` as a formula over the reader bound to `calc_attr`. The slot of `calc_attr` is
// resolved once here, so a call looks up no name.
template <class F>
void defineFormula(State& state, std::string_view name, F body) {
  // The closure keeps the address of the slot, not the handle in it, so a call uses whatever
  // reader is bound at that moment. The slot has to stay in place for as long as the function can
  // be called.
  const Value* slot = &state.globalRef("calc_attr");
  state.define(name, [slot, body](State& s, Args args) -> ValueList {
    host::CalcAttrHelper* reader = slot->handle().as<host::CalcAttrHelper>();
    // Stops the call before `*reader` is dereferenced below; this is also where a module loaded
    // without a reader shows itself.
    if (!reader)
      throw runtime::ScriptError("calc_attr is not bound to an attribute reader");
    Formulas formulas(*reader, s.log());
    return body(formulas, args);
  });
}

// Callers tell the two results apart by position alone: damage first, roll second.
ValueList two(double a, double b) {
  return ValueList{Value(a), Value(b)};
}

void defineFormulas(State& state) {
  defineFormula(state, "AtkHurt", [](Formulas& f, Args a) {
    Hurt h = f.atkHurt(id(a, 0), id(a, 1), id(a, 2));
    return two(h.damage, h.roll);
  });
  defineFormula(state, "MagicHurt", [](Formulas& f, Args a) {
    Hurt h = f.magicHurt(id(a, 0), id(a, 1), id(a, 2));
    return two(h.damage, h.roll);
  });
  defineFormula(state, "AtkCrit", [](Formulas& f, Args a) {
    return ValueList(f.atkCrit(id(a, 0), id(a, 1), id(a, 2)));
  });
  defineFormula(state, "MagicCrit", [](Formulas& f, Args a) {
    return ValueList(f.magicCrit(id(a, 0), id(a, 1), id(a, 2)));
  });
  defineFormula(state, "HitsFormula", [](Formulas& f, Args a) {
    return ValueList(f.hits(id(a, 0), id(a, 1), id(a, 2)));
  });
  defineFormula(state, "HPReplyFormula",
                [](Formulas& f, Args a) { return ValueList(f.hpReply(id(a, 0))); });
  defineFormula(state, "MPReplyFormula",
                [](Formulas& f, Args a) { return ValueList(f.mpReply(id(a, 0))); });
  defineFormula(state, "MPReplyFormula2",
                [](Formulas& f, Args a) { return ValueList(f.mpReply2(id(a, 0))); });
  // Reads nothing and logs nothing; it needs no reader either.
  state.define("BUFFHurt", [](State&, Args) { return ValueList(Value(0)); });
  defineFormula(state, "FinalHurt", [](Formulas& f, Args a) {
    FinalHurtResult r = f.finalHurt(id(a, 0), id(a, 1), id(a, 2));
    return ValueList{Value(r.total), Value(r.atkRoll), Value(r.magRoll)};
  });
  defineFormula(state, "FinalHurt2", [](Formulas& f, Args a) {
    return ValueList(f.finalHurt2(id(a, 0), id(a, 1), id(a, 2)));
  });
  // The target at index 1 is skipped because finalHurt3 reads only the source and the skill; the
  // skill stays at index 2, as in FinalHurt.
  defineFormula(state, "FinalHurt3",
                [](Formulas& f, Args a) { return ValueList(f.finalHurt3(id(a, 0), id(a, 2))); });
  // Four names for one formula: they give the same score for the same id and ignore further
  // arguments.
  for (std::string_view name : {"Combat", "CombatAtk", "CombatMag", "CombatDouble"}) {
    defineFormula(state, name, [](Formulas& f, Args a) { return ValueList(f.combat(id(a, 0))); });
  }
}

}  // namespace

void calcAttrModule(State& state) {
  // Keeps its entry: it runs once per script state.
  state.service<runtime::Collector>() = runtime::Collector{100, 5000};
  state.log().write("load formula/calc_attr");
  auto& classes = state.service<host::HostClasses>();
  // Without an instance function a null is passed on and loading continues.
  bindHostHandle(state, "calc_attr",
                 classes.calcAttrHelperInstance ? classes.calcAttrHelperInstance() : nullptr);
  defineFormulas(state);
}

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("formula/calc_attr", calcAttrModule);
}

}  // namespace arpg::script::formula
