#pragma once

#include <ostream>
#include <string>

// `arpg ui-dump <layout file>`: the node tree that a layout file builds.
int uiDumpCommand(const std::string& file, std::ostream& out, std::ostream& err);
