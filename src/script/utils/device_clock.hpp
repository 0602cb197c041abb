#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace arpg::script::utils {

// The device's own clock, which a window reads where it shows the present moment rather than a
// time the server sent (the date of the buy-gold window's purchase lines). It is the system
// clock unless the embedding or a test sets another source; the windows date what it answers in
// the state's zone (LocalZone).
class DeviceClock {
 public:
  using Source = std::function<std::chrono::sys_seconds()>;

  // Reads `source` from now on; an empty source is the system clock again.
  void setSource(Source source) { source_ = std::move(source); }
  // Stands still at `time` from now on.
  void setFixed(std::chrono::sys_seconds time) {
    source_ = [time] { return time; };
  }

  std::chrono::sys_seconds now() const {
    return source_ ? source_()
                   : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  }

 private:
  Source source_;
};

}  // namespace arpg::script::utils
