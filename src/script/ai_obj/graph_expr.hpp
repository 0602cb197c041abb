#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/state.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/ai_obj/graph.hpp"

namespace arpg::script::ai_obj {

// The slot of a property name, or none when the graph knows no such property.
using PropertyResolver = std::function<std::optional<std::uint16_t>(std::string_view)>;

// Compiles one expression parameter (a number, or a text of numbers, property names, the nine
// queries, + - * / and parentheses) into postfix steps appended to `code`. On a fault `code` is
// left as it was and `why` says what is wrong.
bool compileExpression(const runtime::Value& source, const PropertyResolver& resolve,
                       std::vector<ExprStep>& code, std::string& why);

// The value of a property slot on a record; a value that is no number reads as 0.
double readProperty(const AiRecord& rec, const PropertySlot& slot);
void writeProperty(AiRecord& rec, const PropertySlot& slot, const runtime::Value& value);

// Works out a program on the bound object, left to right, each getRandom a fresh draw. A
// division by zero makes the whole value 0 and writes one line naming the graph and the node.
double evaluate(runtime::State& state, const AiRecord& rec, const CompiledGraph& graph,
                const Node& node, std::span<const ExprStep> program);

}  // namespace arpg::script::ai_obj
