#include "runtime/host_log.hpp"

namespace arpg::runtime {

void HostLog::write(std::string line) noexcept {
  if (sink_) {
    try {
      sink_(line);
    } catch (...) {
      // The host's own sink failed: the line cannot be told to it, and no other way is left.
    }
  }
  if (keep_ == 0)
    return;
  try {
    if (lines_.size() >= keep_)
      lines_.erase(lines_.begin(), lines_.begin() + lines_.size() / 2);
    lines_.push_back(std::move(line));
  } catch (...) {
    // Out of memory for a kept line: it is dropped; the sink saw it.
  }
}

bool HostLog::contains(std::string_view part) const {
  for (const std::string& l : lines_) {
    if (l.find(part) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace arpg::runtime
