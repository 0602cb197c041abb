#pragma once

#include <ostream>

#include "command_log.hpp"
#include "sim/session.hpp"

namespace arpg::cli {

// Whether the session's start-up ran to its end; when it stopped, shows the start-up's lines of
// `log` and says so in one line on `err`.
// A command plays nothing then: its state lacks what the levels, behaviours and windows rely on
// (the AI library, the event bus, the data tables), and what it played would not be the game.
bool startedOrSaid(const sim::Session& session, std::ostream& err, CommandLog& log);

}  // namespace arpg::cli
