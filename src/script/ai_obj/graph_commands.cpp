/*
 * Builds the table of the commands a graph node can name, each with its kind and its parameters in
 * order, and serves it in two forms: findCommand looks a command up by name, and commandTableText
 * renders the whole table as Markdown. Both read commandForms, so a form changed there changes the
 * lookup and the text together. The small builders above it (makeForm, expr, flag, text, word) put
 * forms together, and the text helpers turn a form back into prose. Nothing here depends on a
 * script state.
 */
#include "script/ai_obj/graph_commands.hpp"

#include <initializer_list>

#include "host/protocol.hpp"

namespace arpg::script::ai_obj {

namespace {

// These arrays have static storage because the forms, which live to the end of the program, are
// built from spans over them.
constexpr std::string_view kAxisWords[] = {"x", "y", "xy"};
constexpr std::string_view kEventWords[] = {"hurt", "target"};
constexpr std::string_view kTimerWords[] = {"ai_tm"};
constexpr std::string_view kSkillWords[] = {"random", "minDist", "maxDist", "minPow", "maxPow"};

// `params` must fit in `out.params`; the longest list below has four entries. `optional` counts
// from the end of the list, so a parameter that may be left out can't stand before a required one.
CommandForm makeForm(std::string_view name, Command command, NodeKind kind,
                     std::initializer_list<ParamForm> params, bool startsMove = false,
                     std::uint8_t optional = 0) {
  CommandForm out{name, command, kind};
  for (const ParamForm& p : params)
    out.params[out.count++] = p;
  out.startsMove = startsMove;
  out.optional = optional;
  return out;
}

ParamForm expr(std::string_view label) {
  return {ParamKind::Expr, {}, label};
}
ParamForm flag(std::string_view label) {
  return {ParamKind::Flag, {}, label};
}
ParamForm text(std::string_view label) {
  return {ParamKind::Text, {}, label};
}
ParamForm word(std::span<const std::string_view> words, std::string_view label = {}) {
  return {ParamKind::Word, words, label};
}

// "a", "b" or "c".
std::string alternatives(std::span<const std::string_view> words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The last joiner is " or ", the others are commas: the axis words give "x", "y" or "xy", and
    // a single word gets no joiner.
    if (i > 0)
      out += i + 1 == words.size() ? " or " : ", ";
    out += "\"" + std::string(words[i]) + "\"";
  }
  return out;
}

// The views gathered here point into `ops` and are copied into the answer before the call ends.
std::string operatorWords(std::span<const OperatorWord> ops) {
  std::vector<std::string_view> words;
  for (const OperatorWord& op : ops)
    words.push_back(op.text);
  return alternatives(words);
}

// The label, with what the parameter's kind says in brackets after it; a parameter with no label
// is its words alone.
std::string paramText(const ParamForm& p, bool optional) {
  std::string label(p.label);
  std::string words;
  switch (p.kind) {
    case ParamKind::Word:
      words = alternatives(p.words);
      break;
    case ParamKind::Operator:
      words = operatorWords(kOperators);
      break;
    case ParamKind::DistOp:
      words = operatorWords(kDistOperators);
      break;
    case ParamKind::Flag:
      words = "truth";
      break;
    // These kinds have no fixed words to list, so the label alone has to tell the reader what to
    // write.
    case ParamKind::Expr:
    case ParamKind::Property:
    case ParamKind::Text:
      break;
  }
  // Both remarks share one pair of brackets: moveToAttack's last parameter becomes "noDir (truth;
  // may be left out)".
  if (optional)
    words += words.empty() ? "may be left out" : "; may be left out";
  if (label.empty())
    return words;
  return words.empty() ? label : label + " (" + words + ")";
}

std::string_view kindText(const CommandForm& form) {
  switch (form.kind) {
    case NodeKind::Root:
      return "root";
    case NodeKind::Condition:
      return "condition";
    case NodeKind::Action:
      return form.startsMove ? "action, starts a move" : "action";
  }
  // Reached only by a value outside the enumeration, since each kind returns above.
  return "";
}

std::string paramsText(const CommandForm& form) {
  if (form.count == 0)
    return "none";
  std::string out;
  for (std::size_t i = 0; i < form.count; ++i) {
    if (i > 0)
      out += ", ";
    // True for the last `optional` parameters: moveToAttack has 4 with 1 optional, so only i = 3
    // passes (3 + 1 >= 4). With 0 optional, no index passes.
    out += paramText(form.params[i], i + form.optional >= form.count);
  }
  return out;
}

}  // namespace

// Parameter order is part of a command's meaning, since nodes are read by position: the timer's
// period is taken from `params[1]` of a cEvent root, and the property that useBusEventParameter
// writes from `params[2]`. Reordering a list here means changing those readers too.
const std::vector<CommandForm>& commandForms() {
  using enum Command;
  constexpr NodeKind R = NodeKind::Root, C = NodeKind::Condition, A = NodeKind::Action;
  const ParamForm property{ParamKind::Property, {}, "property name"};
  const ParamForm axis = word(kAxisWords, "axis");
  const ParamForm expression = expr("expression");
  // Built at the first call and never changed afterwards, so pointers to its elements stay valid.
  // The order of the entries also sets the order of the rows in commandTableText.
  static const std::vector<CommandForm> forms = {
      makeForm("toThink", toThink, R, {}),
      makeForm("initThink", initThink, R, {}),
      makeForm("fixEvent", fixEvent, R, {word(kEventWords)}),
      makeForm("cEvent", cEvent, R,
               {word(kTimerWords), expr("period in seconds, a number above 0")}),
      makeForm("busEvent", busEvent, R, {text("group"), text("type")}),
      makeForm("checkTarget", checkTarget, C, {}),
      makeForm("valueOfNumber", valueOfNumber, C,
               {expression, {ParamKind::Operator, {}, "operator"}, expression}),
      makeForm("random100", random100, C, {expr("p")}),
      makeForm("getIsInScreen", getIsInScreen, C, {expr("outDist")}),
      makeForm("checkTargetDist", checkTargetDist, C, {axis, expr("dist")}),
      makeForm("checkPlayerDist", checkPlayerDist, C, {axis, {ParamKind::DistOp}, expr("dist")}),
      makeForm("getIsLeader", getIsLeader, C, {}),
      makeForm("isCanSkillPerform", isCanSkillPerform, C, {}),
      makeForm("setProperty", setProperty, A, {property, expression}),
      makeForm("useBusEventParameter", useBusEventParameter, A,
               {text("event type"), text("field"), property}),
      makeForm("setTarget", setTarget, A, {word(host::kTargetRules, "target rule")}),
      makeForm("setActionTarget", setActionTarget, A, {expression}),
      makeForm("setTargetWithPlayer", setTargetWithPlayer, A, {}),
      makeForm("lookAtTarget", lookAtTarget, A, {}),
      makeForm("setMyDir", setMyDir, A, {expression}),
      makeForm("setSkill", setSkill, A,
               {word(kSkillWords, "rule"), expr("checkDist"), expr("checkPow")}),
      makeForm("attack", attack, A, {}),
      makeForm("moveToAttack", moveToAttack, A,
               {expr("followTime"), expr("standTime"), flag("isLookTarget"), flag("noDir")}, true,
               1),
      makeForm("aroundTarget", aroundTarget, A, {expr("dist"), expr("standTime")}, true),
      makeForm("goBackInScreen", goBackInScreen, A,
               {expr("speedScale"), expr("inDist"), flag("isRandomY")}, true),
      makeForm("goBackBornPos", goBackBornPos, A, {expr("standTime"), flag("isBornDir")}, true),
      makeForm("randomWalk", randomWalk, A, {expr("standTime"), flag("noDir")}, true),
      makeForm("moveTo", moveTo, A, {expr("x"), expr("y")}, true),
      makeForm("stand", stand, A, {expression}, true),
      makeForm("talk", talk, A, {text("text")}),
      makeForm("talkRandomType", talkRandomType, A, {text("talk type")}),
      makeForm("clearAction", clearAction, A, {}),
  };
  return forms;
}

// The match is exact, case included, and an unknown name gives null. The pointer is into the
// static table, so the caller neither frees it nor needs to copy the form.
const CommandForm* findCommand(std::string_view name) {
  for (const CommandForm& candidate : commandForms()) {
    if (candidate.name == name)
      return &candidate;
  }
  return nullptr;
}

// Commands with the same kind and parameter text share a row, placed where the first of them
// stands: getIsLeader joins the row of checkTarget although others lie between. setMyDir and stand
// both take one expression but stay apart, because stand's kind text adds that it starts a move.
std::string commandTableText() {
  struct Row {
    std::string commands;
    // A view is enough, as kindText returns string literals.
    std::string_view kind;
    std::string params;
  };
  std::vector<Row> rows;
  for (const CommandForm& form : commandForms()) {
    const std::string_view kind = kindText(form);
    const std::string params = paramsText(form);
    const std::string name = "`" + std::string(form.name) + "`";
    bool joined = false;
    for (Row& row : rows) {
      if (row.kind == kind && row.params == params) {
        row.commands += ", " + name;
        joined = true;
        break;
      }
    }
    if (!joined)
      rows.push_back(Row{name, kind, params});
  }
  // Cells are written unescaped, so a label or word containing a vertical bar would split its row.
  std::string out = "| command | kind | parameters |\n|---|---|---|\n";
  for (const Row& row : rows)
    out += "| " + row.commands + " | " + std::string(row.kind) + " | " + row.params + " |\n";
  return out;
}

}  // namespace arpg::script::ai_obj
