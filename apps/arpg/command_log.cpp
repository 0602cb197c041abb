/*
 * Prints host log lines at once when wanted, else holds them until the start-up's result is known.
 */
#include "command_log.hpp"

namespace arpg::cli {

runtime::HostLog::Sink CommandLog::sink() {
  return [this](std::string_view line) { hear(line); };
}

void CommandLog::hear(std::string_view line) {
  if (wanted_)
    err_ << "log: " << line << "\n";
  else if (holding_)
    held_.emplace_back(line);
}

bool CommandLog::startUpOver(bool started) {
  if (!started) {
    // Under --log nothing was held, so no line is printed twice.
    for (const std::string& line : held_)
      err_ << "log: " << line << "\n";
  }
  holding_ = false;
  held_.clear();
  held_.shrink_to_fit();
  return started;
}

}  // namespace arpg::cli
