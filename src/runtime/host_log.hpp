#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::runtime {

// The host's log: every diagnostic of the layer is one plain line here. Lines are kept so that
// tests and the command line can read them; a host can add a sink to forward them as they come.
class HostLog {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Never throws: a sink that fails loses that line, and the layer goes on.
  void write(std::string line) noexcept;
  void setSink(Sink sink) { sink_ = std::move(sink); }
  // Keep at most this many lines in memory (the sink still sees every line); 0 keeps none.
  void setKeep(std::size_t keep) { keep_ = keep; }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // Whether some kept line contains `part`.
  bool contains(std::string_view part) const;

 private:
  std::vector<std::string> lines_;
  Sink sink_;
  std::size_t keep_ = 100000;
};

}  // namespace arpg::runtime
