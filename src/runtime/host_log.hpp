#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::runtime {

// The host's log: every diagnostic of the layer is one plain line here. Until the host sets a
// sink, lines are kept so that tests and the command line can read them; once a sink is set the
// host has every line as it comes and none is kept.
//
// A line is always one line: its control bytes are escaped (runtime/control_escape.hpp), so a
// newline in a text the server sent (a player's name in a ranking) cannot forge a second line.
//
// A line longer than `Limits::lineBytes` is cut at a character boundary and ends in the mark
// "… [cut N bytes]", N being the bytes left out, so that a reader sees that the line is not
// whole. The kept lines are bounded both by count and by bytes: when either bound is reached,
// the older half is dropped.
class HostLog {
 public:
  using Sink = std::function<void(std::string_view)>;

  struct Limits {
    std::size_t lineBytes = 16 * 1024;
    std::size_t keptLines = 100000;
    std::size_t keptBytes = 16 * 1024 * 1024;
  };

  // Never throws: a sink that fails loses that line, and the layer goes on.
  void write(std::string line) noexcept;
  // Whether a line written now reaches anyone (a sink, or the kept lines). A line that costs
  // something to format is formatted only then.
  bool listening() const noexcept {
    return sink_ || (limits_.keptLines > 0 && limits_.keptBytes > 0);
  }

  // Sets the host's sink; from then on no line is kept (until setKeep asks for some again).
  void setSink(Sink sink);
  // Keep at most this many lines in memory; 0 keeps none.
  void setKeep(std::size_t keep) { limits_.keptLines = keep; }
  void setLimits(const Limits& limits) { limits_ = limits; }
  const Limits& limits() const { return limits_; }

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() {
    lines_.clear();
    keptBytes_ = 0;
  }
  // Whether some kept line contains `part`.
  bool contains(std::string_view part) const;

 private:
  void keep(std::string line);

  std::vector<std::string> lines_;
  std::size_t keptBytes_ = 0;
  Sink sink_;
  Limits limits_;
};

}  // namespace arpg::runtime
