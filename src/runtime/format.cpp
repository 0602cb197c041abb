#include "runtime/format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "runtime/control_escape.hpp"

namespace arpg::runtime {

void appendNumber(std::string& out, double d) {
  // %.14g writes a whole number below 10^14 with all its digits, so such a number (most of
  // what the logs show) is written without the cost of the general form. Zero keeps its sign.
  constexpr double kWholeLimit = 1e14;
  char buf[40];
  if (d != 0 && std::fabs(d) < kWholeLimit && std::trunc(d) == d) {
    out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(d)).ptr);
    return;
  }
  int n = std::snprintf(buf, sizeof buf, "%.14g", d);
  out.append(buf, static_cast<std::size_t>(n));
}

std::string formatNumber(double d) {
  std::string out;
  appendNumber(out, d);
  return out;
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

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    // A run of bytes that need no backslash goes in at once, its control bytes escaped.
    std::size_t end = text.find_first_of("\"\\", i);
    std::string_view run = text.substr(i, end == std::string_view::npos ? end : end - i);
    if (hasControls(run)) {
      out += escapeControls(run);
    } else {
      out += run;
    }
    if (end == std::string_view::npos)
      break;
    out += '\\';
    out += text[end];
    i = end + 1;
  }
  out += '"';
}

std::string quotedText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  appendQuoted(out, text);
  return out;
}

std::string toTraceText(const Value& v) {
  if (!v.isText())
    return toText(v);
  return quotedText(v.text());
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
