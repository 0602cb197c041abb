#pragma once

#include <ostream>
#include <string>
#include <vector>

// `arpg ui-run <session file> [--trace]`: plays a scripted UI session against the stand-in
// screen (the steps are in ui_session.hpp). Answers 0 when every line ran, 2 for bad arguments,
// a file that cannot be read, or a bad line, which stops the session.
// With `log`, the host log goes to stderr.
int uiRunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool log);
