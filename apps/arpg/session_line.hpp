#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/geometry.hpp"
#include "runtime/value.hpp"

// The reader of a UI session's lines (the steps are described at UiSession): a line is cut into
// words and read as one step, or refused with the reason, before anything of the screen or the
// layer is touched. What only the running session can tell (whether an entry point, a node or a
// read-out is there) the session checks when it runs the step. A column is where a fault lies
// in its line, 1 on, counted in characters as an editor counts them.
namespace arpg::cli {

// The clock replays every missed tick of each repeating action, so one step may not ask for
// more than a day: that bounds the catch-up of one step.
constexpr double kMaxAdvanceMs = 24.0 * 60 * 60 * 1000;

// A blank line, or one that begins with "#".
struct SkipStep {};

struct CallStep {
  std::string entryPoint;
  std::vector<runtime::Value> arguments;
  // Why an argument is no literal; empty when all are. A line that names no entry point is
  // refused for that first, which only the session can tell, so this waits for it.
  std::string argumentFault;
  std::size_t entryPointColumn = 0;
  std::size_t argumentColumn = 0;  // of the argument that argumentFault names
};

struct TapStep {
  std::string path;
  std::size_t column = 0;  // of the path
};

struct DragStep {
  std::vector<engine::Vec2> points;  // two or more
};

struct AdvanceStep {
  double ms = 0;  // 0 to kMaxAdvanceMs
};

struct SetStep {
  std::string readout;
  std::string argument;  // empty when the line gives none
  std::string value;
  std::size_t column = 0;  // of the read-out
};

// `set clock <seconds>`.
struct ClockStep {
  std::int64_t seconds = 0;  // since 1970-01-01 00:00 UTC
};

struct DumpStep {
  std::optional<std::string> path;  // none: the whole screen
  std::size_t column = 0;           // of the path
};

using SessionStep =
    std::variant<SkipStep, CallStep, TapStep, DragStep, AdvanceStep, SetStep, ClockStep, DumpStep>;

struct SessionLine {
  SessionStep step;
  // Why the line is bad, and the column of what it has wrong (the word at fault, or the step's
  // first word); empty and 0 when it is a step.
  std::string fault;
  std::size_t column = 0;
};

// Reads one line of a session (a "\r" before its end is dropped).
SessionLine readSessionLine(std::string_view line);

// A number as a person writes one: decimal, optional sign, fraction and exponent, finite.
std::optional<double> sessionNumber(std::string_view text);

}  // namespace arpg::cli
