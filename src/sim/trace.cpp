/*
 * Keeps the call record as a list of text lines, each opened by call and completed later by answer
 * through the position that call returned; while tracing is off nothing is added.
 */
#include "sim/trace.hpp"

#include "runtime/format.hpp"

namespace arpg::sim {

std::size_t Trace::call(std::string_view name, runtime::Args args, bool intoLayer) {
  if (!enabled_)
    return 0;
  std::string line = intoLayer ? "> " : "";
  line += runtime::traceCall(name, args);
  lines_.push_back(std::move(line));
  return lines_.size() - 1;
}

void Trace::answer(std::size_t line, const runtime::ValueList& answers) {
  // The range check covers a record cleared while a call was still running. Two answers a and b
  // extend the line by " = a, b"; an empty list leaves it as it was.
  if (!enabled_ || answers.empty() || line >= lines_.size())
    return;
  std::string& l = lines_[line];
  l += " = ";
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (i)
      l += ", ";
    l += runtime::toTraceText(answers[i]);
  }
}

void Trace::answer(std::size_t line, const runtime::Value& value) {
  answer(line, runtime::ValueList(value));
}

void Trace::note(std::string line) {
  if (enabled_)
    lines_.push_back(std::move(line));
}

bool Trace::has(std::string_view line) const {
  return find(line) != std::string::npos;
}

std::size_t Trace::find(std::string_view line, std::size_t from) const {
  for (std::size_t i = from; i < lines_.size(); ++i) {
    if (lines_[i] == line)
      return i;
  }
  return std::string::npos;
}

}  // namespace arpg::sim
