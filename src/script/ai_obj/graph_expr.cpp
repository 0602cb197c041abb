/*
 * Compiles the text of an expression into postfix steps and works such steps out on a bound
 * object. The parser appends steps as it reads and tracks how deep a stack they will need, so
 * evaluateSteps can run on a fixed array without checking bounds. Names are settled while
 * compiling: a query becomes its enum value and a property its slot, and evaluation does no lookup
 * by text in either list.
 */
#include "script/ai_obj/graph_expr.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "runtime/format.hpp"
#include "script/ai_obj/ai_funcs.hpp"

namespace arpg::script::ai_obj {

using runtime::Value;

namespace {

struct QueryName {
  std::string_view name;
  Query query;
};
// A new query needs a row here and a case in query(); without the row its name is taken for a
// property.
constexpr QueryName kQueries[] = {
    {"getRandom", Query::getRandom},           {"getMyHpPer", Query::getMyHpPer},
    {"getHurtMeID", Query::getHurtMeID},       {"getMyPosX", Query::getMyPosX},
    {"getMyPosY", Query::getMyPosY},           {"getPlayerPosX", Query::getPlayerPosX},
    {"getPlayerPosY", Query::getPlayerPosY},   {"getScreenCenterX", Query::getScreenCenterX},
    {"getScreenRight", Query::getScreenRight},
};

bool isNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isNameChar(char c) {
  return isNameStart(c) || (c >= '0' && c <= '9');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Recursive descent over the text; the steps come out in postfix order, operands in the order
// they are written.
class Parser {
 public:
  Parser(std::string_view text, const PropertyResolver& resolve, std::vector<ExprStep>& out)
      : text_(text), resolve_(resolve), out_(out) {}

  bool parse(std::string& why) {
    if (!sum())
      return failed(why);
    skipBlanks();
    // Anything left over is a fault: in "1e5" the number ends before the e, as exponents are not
    // read, and the message is about 'e'.
    if (pos_ != text_.size()) {
      error_ = "unexpected '" + std::string(1, text_[pos_]) + "'";
      return failed(why);
    }
    // The limit is the size of the array in evaluateSteps; a deeper program would write past its
    // end.
    if (maxDepth_ > kExprStackDepth) {
      error_ = "nested too deep";
      return failed(why);
    }
    return true;
  }

 private:
  bool failed(std::string& why) {
    why = "expression \"" + std::string(text_) + "\": " + error_;
    return false;
  }
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
      ++pos_;
  }
  bool peek(char c) {
    skipBlanks();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  // Every step goes through here so that depth_ mirrors the stack at run time: an operand pushes
  // one, a binary operator turns two into one, and Neg leaves the count alone. For "a+b*c" the
  // depth goes 1, 2, 3, 2, 1, so the maximum is 3.
  void emit(ExprStep step) {
    if (step.op == ExprOp::Number || step.op == ExprOp::Property || step.op == ExprOp::Query) {
      ++depth_;
      maxDepth_ = std::max(maxDepth_, depth_);
    } else if (step.op != ExprOp::Neg) {
      --depth_;
    }
    out_.push_back(step);
  }
  bool sum() {
    if (!product())
      return false;
    // The loop makes operators of equal rank group to the left: "8-3-2" becomes 8 3 Sub 2 Sub,
    // which is 3.
    while (peek('+') || peek('-')) {
      char op = text_[pos_++];
      if (!product())
        return false;
      emit({op == '+' ? ExprOp::Add : ExprOp::Sub, 0, 0});
    }
    return true;
  }
  bool product() {
    if (!unary())
      return false;
    while (peek('*') || peek('/')) {
      char op = text_[pos_++];
      if (!unary())
        return false;
      emit({op == '*' ? ExprOp::Mul : ExprOp::Div, 0, 0});
    }
    return true;
  }
  bool unary() {
    if (peek('-')) {
      ++pos_;
      // Minus signs and parentheses share this counter. It bounds the parser's own recursion,
      // which maxDepth_ would not: a long row of minus signs needs a stack of only one.
      if (++nesting_ > 64) {
        error_ = "nested too deep";
        return false;
      }
      bool ok = unary();
      --nesting_;
      if (ok)
        emit({ExprOp::Neg, 0, 0});
      return ok;
    }
    return primary();
  }
  bool primary() {
    skipBlanks();
    if (pos_ == text_.size()) {
      error_ = "a value is missing at the end";
      return false;
    }
    char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      if (++nesting_ > 64) {
        error_ = "nested too deep";
        return false;
      }
      // Parentheses leave no step behind; they only change the order in which steps are emitted.
      bool ok = sum();
      --nesting_;
      if (!ok)
        return false;
      if (!peek(')')) {
        error_ = "a ')' is missing";
        return false;
      }
      ++pos_;
      return true;
    }
    if (isDigit(c) || c == '.')
      return number();
    if (isNameStart(c))
      return name();
    error_ = "unexpected '" + std::string(1, c) + "'";
    return false;
  }
  bool number() {
    std::size_t start = pos_;
    // Takes every digit and dot in a row and lets from_chars judge them. "1.2.3" stops after
    // "1.2", short of the end, and is refused whole.
    while (pos_ < text_.size() && (isDigit(text_[pos_]) || text_[pos_] == '.'))
      ++pos_;
    double d = 0;
    auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, d);
    if (ec != std::errc() || end != text_.data() + pos_ || !std::isfinite(d)) {
      error_ = "\"" + std::string(text_.substr(start, pos_ - start)) + "\" is not a number";
      return false;
    }
    emit({ExprOp::Number, 0, d});
    return true;
  }
  bool name() {
    std::size_t start = pos_;
    // A name holds only ASCII letters, digits and underscores. A graph row named "my-name" gets a
    // slot, but in an expression it reads as my minus name.
    while (pos_ < text_.size() && isNameChar(text_[pos_]))
      ++pos_;
    std::string_view word = text_.substr(start, pos_ - start);
    // Queries are tried before properties, so a property that shares a query's name cannot be read
    // in an expression.
    for (const QueryName& q : kQueries) {
      if (q.name != word)
        continue;
      // A query may be written as a call.
      if (peek('(')) {
        ++pos_;
        if (!peek(')')) {
          error_ = std::string(word) + " takes no arguments";
          return false;
        }
        ++pos_;
      }
      emit({ExprOp::Query, static_cast<std::uint16_t>(q.query), 0});
      return true;
    }
    std::optional<std::uint16_t> slot = resolve_(word);
    if (!slot) {
      error_ = "\"" + std::string(word) + "\" is neither a property nor a query";
      return false;
    }
    emit({ExprOp::Property, *slot, 0});
    return true;
  }

  std::string_view text_;
  const PropertyResolver& resolve_;
  std::vector<ExprStep>& out_;
  std::size_t pos_ = 0;
  std::size_t depth_ = 0, maxDepth_ = 0;
  int nesting_ = 0;
  std::string error_;
};

double query(const Self& me, Query q) {
  using namespace funcs;
  switch (q) {
    case Query::getRandom:
      return getRandom(me);
    case Query::getMyHpPer:
      return getMyHpPer(me);
    case Query::getHurtMeID:
      return getHurtMeID(me);
    case Query::getMyPosX:
      return getMyPosX(me);
    case Query::getMyPosY:
      return getMyPosY(me);
    case Query::getPlayerPosX:
      return getPlayerPosX(me);
    case Query::getPlayerPosY:
      return getPlayerPosY(me);
    case Query::getScreenCenterX:
      return getScreenCenterX(me);
    case Query::getScreenRight:
      return getScreenRight(me);
  }
  return 0;
}

}  // namespace

bool compileExpression(const Value& source, const PropertyResolver& resolve,
                       std::vector<ExprStep>& code, std::string& why) {
  // A number needs no parser and stays one step even when negative, whereas the text "-5" becomes
  // two, Number and Neg.
  if (source.isNumber()) {
    code.push_back({ExprOp::Number, 0, source.number()});
    return true;
  }
  if (!source.isText()) {
    why = "an expression must be a number or a text";
    return false;
  }
  // `code` already holds the steps of earlier parameters, so a fault cuts it back to this mark
  // rather than clearing it.
  std::size_t mark = code.size();
  Parser parser(source.text(), resolve, code);
  if (parser.parse(why))
    return true;
  code.resize(mark);
  return false;
}

double evaluateSteps(const Self& me, const CompiledGraph& graph, const Node& node,
                     std::span<const ExprStep> program) {
  // A lone query needs no stack.
  if (program.size() == 1 && program.front().op == ExprOp::Query)
    return query(me, static_cast<Query>(program.front().operand));
  std::array<double, kExprStackDepth> stack{};
  std::size_t top = 0;
  bool divisionByZero = false;
  for (const ExprStep& step : program) {
    switch (step.op) {
      case ExprOp::Number:
        stack[top++] = step.number;
        break;
      case ExprOp::Property:
        stack[top++] = readProperty(me.rec(), graph.properties[step.operand]);
        break;
      case ExprOp::Query:
        stack[top++] = query(me, static_cast<Query>(step.operand));
        break;
      case ExprOp::Neg:
        stack[top - 1] = -stack[top - 1];
        break;
      case ExprOp::Add:
        // The right operand was pushed last; after the decrement it lies just above the new top
        // and can still be read.
        --top;
        stack[top - 1] += stack[top];
        break;
      case ExprOp::Sub:
        --top;
        stack[top - 1] -= stack[top];
        break;
      case ExprOp::Mul:
        --top;
        stack[top - 1] *= stack[top];
        break;
      case ExprOp::Div:
        --top;
        if (stack[top] == 0) {
          // The run goes on with a 0 in place, so the stack stays in step and later queries are
          // still called. The flag then makes the whole result 0: "5+1/0" gives 0, not 5. Several
          // such divisions still write one line.
          divisionByZero = true;
          stack[top - 1] = 0;
        } else {
          stack[top - 1] /= stack[top];
        }
        break;
    }
  }
  if (divisionByZero) {
    me.s.log().write("ai " + std::to_string(graph.id) + " node " + std::to_string(node.id) +
                     ": division by zero; the value is 0");
    return 0;
  }
  // An empty program leaves top at 0 and reads as 0.
  return top == 1 ? stack[0] : 0;
}

}  // namespace arpg::script::ai_obj
