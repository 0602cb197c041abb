#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host_log.hpp"

namespace arpg::cli {

// The host log of one command. Under --log every line goes to stderr as "log: <line>"; without
// it a command says only its own result. The start-up's lines are held until it is over: when
// it failed they are shown, --log or not, since they name the file at fault; lines after it
// are dropped unheard, so a long play holds none of them.
class CommandLog {
 public:
  CommandLog(std::ostream& err, bool wanted) : err_(err), wanted_(wanted) {}
  CommandLog(const CommandLog&) = delete;
  CommandLog& operator=(const CommandLog&) = delete;

  // A sink that hears for this log, which must outlive it.
  runtime::HostLog::Sink sink();
  void hear(std::string_view line);
  // Ends the start-up; answers `started`.
  bool startUpOver(bool started);

 private:
  std::ostream& err_;
  bool wanted_;
  bool holding_ = true;
  std::vector<std::string> held_;
};

}  // namespace arpg::cli
