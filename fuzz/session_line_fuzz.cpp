// The UI session reader's fuzzing entry: the input is a session file, cut into lines as `arpg
// ui-run` cuts it, and every line reads as one step or one reason, never a crash. A step holds
// what its kind promises (two points or more for a drag, a time of 0 to the maximum for an
// advance), a refusal names a column within its line, and the arguments of a call, written back
// as literals, read as the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "session_line.hpp"

namespace {

using arpg::cli::SessionLine;

void check(bool holds) {
  if (!holds)
    std::abort();
}

// A literal that reads back as `v`, in the session's own form.
std::string literal(const arpg::runtime::Value& v) {
  if (v.isNil())
    return "nil";
  if (v.isBoolean())
    return v.boolean() ? "true" : "false";
  if (v.isNumber()) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v.number());
    return buffer;
  }
  std::string out = "\"";
  for (char c : v.text()) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

bool sameValue(const arpg::runtime::Value& a, const arpg::runtime::Value& b) {
  if (a.isNumber() && b.isNumber())
    return std::signbit(a.number()) == std::signbit(b.number()) && a.number() == b.number();
  return a == b;
}

void checkCall(const arpg::cli::CallStep& call) {
  check(!call.entryPoint.empty());
  if (!call.argumentFault.empty()) {
    check(call.arguments.empty());
    return;
  }
  std::string again = "call " + call.entryPoint;
  for (const arpg::runtime::Value& v : call.arguments)
    again += " " + literal(v);
  // An entry point's name may end in "\r", which the reader drops at the end of a line.
  again += " ";
  SessionLine read = arpg::cli::readSessionLine(again);
  check(read.fault.empty());
  const auto* back = std::get_if<arpg::cli::CallStep>(&read.step);
  check(back && back->entryPoint == call.entryPoint && back->argumentFault.empty() &&
        back->arguments.size() == call.arguments.size());
  for (std::size_t i = 0; i < call.arguments.size(); ++i)
    check(sameValue(back->arguments[i], call.arguments[i]));
}

void checkLine(std::string_view line) {
  SessionLine read = arpg::cli::readSessionLine(line);
  if (!read.fault.empty()) {
    // A fault points into its line: at a column from the first to one past the last.
    check(std::holds_alternative<arpg::cli::SkipStep>(read.step));
    check(read.column >= 1 && read.column <= line.size() + 1);
    return;
  }
  if (const auto* call = std::get_if<arpg::cli::CallStep>(&read.step)) {
    checkCall(*call);
  } else if (const auto* drag = std::get_if<arpg::cli::DragStep>(&read.step)) {
    check(drag->points.size() >= 2);
    for (const auto& p : drag->points)
      check(std::isfinite(p.x) && std::isfinite(p.y));
  } else if (const auto* advance = std::get_if<arpg::cli::AdvanceStep>(&read.step)) {
    check(std::isfinite(advance->ms) && advance->ms >= 0 &&
          advance->ms <= arpg::cli::kMaxAdvanceMs);
  } else if (const auto* set = std::get_if<arpg::cli::SetStep>(&read.step)) {
    check(!set->readout.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    checkLine(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return 0;
}
