#pragma once

#include <cstdint>
#include <ostream>

namespace arpg::cli {

// arpg play all [--seed N]: plays every level there is to its result, one line each; exits 1
// when a level ends otherwise than its rules allow (see sim::endedAsExpected).
// The summary (levels won, ended by time, failed, and the CPU time) is the last line, on stderr:
// stdout stays the same for the same seed, byte for byte, so two runs can be compared. With
// `log`, the host log goes to stderr.
int playAllCommand(std::uint32_t seed, std::ostream& out, std::ostream& err, bool log);

}  // namespace arpg::cli
