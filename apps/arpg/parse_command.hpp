#pragma once

#include <ostream>
#include <string>

// `arpg parse '<literal>'`: what the layer makes of one record text from the server.
int parseCommand(const std::string& text, std::ostream& out, std::ostream& err);
