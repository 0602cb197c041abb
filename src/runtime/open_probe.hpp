#pragma once

#include <cstddef>

namespace arpg::runtime {

// The probe of the layer's open-addressed indexes (a table's keyed part, the global names):
// linear, from the hash's own slot, over an index a power of two long (`mask` is its length
// less one, so that no division is needed). The index always keeps a free slot, so that a probe
// ends; `stops(i)` says whether slot i ends it (a free slot, or the one sought), and the slot it
// stopped at is the answer. Inline, as a lookup is nearly always a probe of one slot.
template <class Stops>
inline std::size_t probeSlots(std::size_t hash, std::size_t mask, Stops&& stops) {
  std::size_t i = hash & mask;
  while (!stops(i))
    i = (i + 1) & mask;
  return i;
}

}  // namespace arpg::runtime
