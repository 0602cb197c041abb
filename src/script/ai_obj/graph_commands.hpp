#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/ai_obj/graph.hpp"

// The commands a behaviour graph may use: each one's kind, its parameters and their kinds. The
// compiler checks every node against this table, and the table of commands in the graphs'
// README is this table written out (commandTableText), so that the two say the same.
namespace arpg::script::ai_obj {

enum class ParamKind : std::uint8_t {
  Expr,      // a number or an expression
  Flag,      // "true" or "false"
  Property,  // a property's name
  Text,      // any text
  Word,      // one of the words its command allows
  Operator,  // one of kOperators
  DistOp,    // one of kDistOperators
};

struct ParamForm {
  ParamKind kind = ParamKind::Expr;
  std::span<const std::string_view> words = {};
  // What the parameter is, as the README names it.
  std::string_view label = {};
};

struct CommandForm {
  std::string_view name;
  Command command;
  NodeKind kind;
  std::array<ParamForm, kMaxParams> params{};
  std::uint8_t count = 0;
  bool startsMove = false;
  // Trailing parameters that may be left out (the library's default then holds).
  std::uint8_t optional = 0;
};

struct OperatorWord {
  std::string_view text;
  Compare compare;
};
inline constexpr OperatorWord kOperators[] = {{"==", Compare::Equal},
                                              {"~=", Compare::NotEqual},
                                              {"<=", Compare::LessEqual},
                                              {">", Compare::Greater},
                                              {">=", Compare::GreaterEqual}};
inline constexpr OperatorWord kDistOperators[] = {{"<", Compare::Less}, {">", Compare::Greater}};

// Every command, roots first, then conditions, then actions.
const std::vector<CommandForm>& commandForms();
// The command of that name, or none.
const CommandForm* findCommand(std::string_view name);

// The table of commands as the graphs' README shows it: a Markdown table of three columns
// (command, kind, parameters), the commands of one kind and the same parameters on one row.
std::string commandTableText();

}  // namespace arpg::script::ai_obj
