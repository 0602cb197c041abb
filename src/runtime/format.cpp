#include "runtime/format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace arpg::runtime {

std::string formatNumber(double d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14g", d);
  return buf;
}

std::string formatExactNumber(double d) {
  constexpr double kExactLimit = 9007199254740992.0;  // 2^53
  // Zero keeps its sign as formatNumber writes it ("-0").
  if (d == 0 || !(std::fabs(d) <= kExactLimit) || std::trunc(d) != d)
    return formatNumber(d);
  char buf[24];
  char* end = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(d)).ptr;
  return std::string(buf, end);
}

std::string toText(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Nil:
      return "nil";
    case Value::Kind::Boolean:
      return v.boolean() ? "true" : "false";
    case Value::Kind::Number:
      return formatNumber(v.number());
    case Value::Kind::Text:
      return std::string(v.text());
    default:
      return std::string(v.kindName());
  }
}

std::string toTraceText(const Value& v) {
  if (!v.isText())
    return toText(v);
  std::string out;
  out.reserve(v.text().size() + 2);
  out += '"';
  out += v.text();
  out += '"';
  return out;
}

std::string traceCall(std::string_view name, Args args) {
  std::string out(name);
  out += '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i)
      out += ", ";
    out += toTraceText(args[i]);
  }
  out += ')';
  return out;
}

std::string joinText(Args values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i)
      out += ", ";
    out += toText(values[i]);
  }
  return out;
}

}  // namespace arpg::runtime
