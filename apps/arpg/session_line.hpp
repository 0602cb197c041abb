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
// read-out is there) the session checks when it runs the step.
namespace arpg::cli {

// A blank line, or one that begins with "#".
struct SkipStep {};

struct CallStep {
  std::string entryPoint;
  std::vector<runtime::Value> arguments;
  // Why an argument is no literal; empty when all are. A line that names no entry point is
  // refused for that first, which only the session can tell, so this waits for it.
  std::string argumentFault;
};

struct TapStep {
  std::string path;
};

struct DragStep {
  std::vector<engine::Vec2> points;  // two or more
};

struct AdvanceStep {
  double ms = 0;  // 0 or more
};

struct SetStep {
  std::string readout;
  std::string argument;  // empty when the line gives none
  std::string value;
};

// `set clock <seconds>`.
struct ClockStep {
  std::int64_t seconds = 0;  // since 1970-01-01 00:00 UTC
};

struct DumpStep {
  std::optional<std::string> path;  // none: the whole screen
};

using SessionStep =
    std::variant<SkipStep, CallStep, TapStep, DragStep, AdvanceStep, SetStep, ClockStep, DumpStep>;

struct SessionLine {
  SessionStep step;
  // Why the line is bad; empty when it is a step.
  std::string fault;
};

// Reads one line of a session (a "\r" before its end is dropped).
SessionLine readSessionLine(std::string_view line);

// A number as a person writes one: decimal, optional sign, fraction and exponent, finite.
std::optional<double> sessionNumber(std::string_view text);

}  // namespace arpg::cli
