#pragma once

#include <cstdint>
#include <ostream>

namespace arpg::cli {

// arpg play all [--seed N]: plays every level there is to its result, one line each; exits 1
// when a level ends otherwise than its rules allow (see sim::endedAsExpected).
int playAllCommand(std::uint32_t seed, std::ostream& out, std::ostream& err);

}  // namespace arpg::cli
