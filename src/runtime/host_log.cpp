#include "runtime/host_log.hpp"

namespace arpg::runtime {

void HostLog::write(std::string line) {
  if (sink_)
    sink_(line);
  if (keep_ == 0)
    return;
  if (lines_.size() >= keep_)
    lines_.erase(lines_.begin(), lines_.begin() + lines_.size() / 2);
  lines_.push_back(std::move(line));
}

bool HostLog::contains(std::string_view part) const {
  for (const std::string& l : lines_) {
    if (l.find(part) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace arpg::runtime
