/*
 * Passes the session's start-up result to the log, and adds one error line when the log answers
 * false.
 */
#include "startup_check.hpp"

namespace arpg::cli {

bool startedOrSaid(const sim::Session& session, std::ostream& err, CommandLog& log) {
  if (log.startUpOver(session.started()))
    return true;
  err << "arpg: the start-up of the layer failed (its log lines above say where); nothing is "
         "played\n";
  return false;
}

}  // namespace arpg::cli
