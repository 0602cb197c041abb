#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/state.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/ai_obj/ai_self.hpp"
#include "script/ai_obj/graph.hpp"

namespace arpg::script::ai_obj {

// The slot of a property name, or none when the graph knows no such property.
using PropertyResolver = std::function<std::optional<std::uint16_t>(std::string_view)>;

// Compiles one expression parameter (a number, or a text of numbers, property names, the nine
// queries, + - * / and parentheses) into postfix steps appended to `code`. On a fault `code` is
// left as it was and `why` says what is wrong.
bool compileExpression(const runtime::Value& source, const PropertyResolver& resolve,
                       std::vector<ExprStep>& code, std::string& why);

// The value of a property slot on a record; a value that is no number reads as 0. Inline, as
// nearly every condition of a graph reads one or two.
inline double readProperty(const AiRecord& rec, const PropertySlot& slot) {
  if (slot.field)
    return rec.propertys.*slot.field;
  // The compiler gave every typed property its field: a slot without one is a graph's own row,
  // which the record's hook never claims.
  const runtime::Value* v = rec.propertys.own->findOwnAt(slot.key, slot.at);
  return v ? v->number() : 0;
}
inline void writeProperty(AiRecord& rec, const PropertySlot& slot, const runtime::Value& value) {
  if (slot.field) {
    rec.propertys.*slot.field = value.number(rec.propertys.*slot.field);
    return;
  }
  rec.propertys.own->setOwnAt(slot.key, value, slot.at);
}

// As evaluate, for any program.
double evaluateSteps(const Self& me, const CompiledGraph& graph, const Node& node,
                     std::span<const ExprStep> program);

// Works out a program on the bound object, left to right, each getRandom a fresh draw. A
// division by zero makes the whole value 0 and writes one line naming the graph and the node.
// Most parameters are one number or one property: those are read inline.
inline double evaluate(const Self& me, const CompiledGraph& graph, const Node& node,
                       std::span<const ExprStep> program) {
  if (program.size() == 1) {
    const ExprStep& step = program.front();
    if (step.op == ExprOp::Number)
      return step.number;
    if (step.op == ExprOp::Property)
      return readProperty(me.rec(), graph.properties[step.operand]);
  }
  return evaluateSteps(me, graph, node, program);
}

}  // namespace arpg::script::ai_obj
