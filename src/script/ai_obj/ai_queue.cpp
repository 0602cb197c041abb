/*
 * Builds queued actions, appends groups of them to the bound object's record, and calls script
 * functions within the argument limit. An action made by aiNextAction joins a group, which
 * aiAddNextActionList puts at the back of the queue. Two converters carry an action to a script
 * table and back, and timer events get their unit changed on the way to the host.
 */
#include "script/ai_obj/ai_queue.hpp"

#include <utility>

#include "runtime/table.hpp"
#include "script/ai_obj/ai_api.hpp"

namespace arpg::script::ai_obj {

using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

QueuedAction aiNextAction(Value func, ActionArgs args, Value tag) {
  return QueuedAction{std::move(func), std::move(args), std::move(tag)};
}

void aiAddNextActionList(State& state, ActionGroup group) {
  myAiObj(state).nextActions.push_back(std::move(group));
}

ValueList aiApplyFunction(State& state, const Value& func, std::span<const Value> args) {
  if (args.size() > kMaxActionArgs)
    return {};
  return state.invoke(func, runtime::Args(args.data(), args.size()));
}

void aiAddCEvent(State& state, double type, double id, std::string_view funcName, double value) {
  // A timer's 1.5 becomes 1500; other types pass their value unchanged.
  double param = type == ai_evt_type::kAiTm ? value * 1000 : value;
  boundAi(state).aiAddEvent(type, id, funcName, param);
}

Value queuedActionValue(const QueuedAction& action) {
  auto t = Table::make();
  t->set("func", action.func);
  auto args = Table::make();
  for (const Value& a : action.args)
    args->append(a);
  t->set("args", args);
  t->set("tag", action.tag);
  return t;
}

QueuedAction queuedActionOf(const Value& value) {
  QueuedAction out;
  const runtime::TablePtr& t = value.table();
  // What is no table gives an action with no function and no arguments.
  if (!t)
    return out;
  out.func = t->get("func");
  Value args = t->get("args");
  if (args.isTable()) {
    const std::vector<Value>& items = args.table()->array();
    out.args.assign(items.begin(), items.end());
  }
  out.tag = t->get("tag");
  return out;
}

}  // namespace arpg::script::ai_obj
