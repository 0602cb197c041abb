/*
 * Builds a Value from shared pointers, a null one staying nil, and reads it back by the kind it
 * holds. Asking for the wrong kind does not throw: a number falls back, a pointer comes back
 * empty.
 */
#include "runtime/value.hpp"

#include "runtime/function.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"

namespace arpg::runtime {

Value::Value(TablePtr t) : v_() {
  if (t)
    v_ = std::move(t);
}

Value::Value(FunctionPtr f) : v_() {
  if (f)
    v_ = std::move(f);
}

bool Value::truthy() const {
  switch (kind()) {
    case Kind::Nil:
      return false;
    case Kind::Boolean:
      return std::get<bool>(v_);
    default:
      return true;
  }
}

std::int64_t Value::integer(std::int64_t fallback) const {
  if (!isNumber())
    return fallback;
  // A number that toIndex cannot turn into an index also ends in `fallback`, not just a value of
  // another kind.
  return toIndex(std::get<double>(v_)).value_or(fallback);
}

TablePtr Value::table() && {
  return heldOr(kNoTable);
}

FunctionPtr Value::function() && {
  return heldOr(kNoFunction);
}

std::string_view Value::kindName() const {
  switch (kind()) {
    case Kind::Nil:
      return "nil";
    case Kind::Boolean:
      return "boolean";
    case Kind::Number:
      return "number";
    case Kind::Text:
      return "string";
    case Kind::Table:
      return "table";
    case Kind::Function:
      return "function";
    case Kind::Handle:
      return "userdata";
  }
  return "nil";
}

}  // namespace arpg::runtime
