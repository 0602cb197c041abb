#pragma once

namespace arpg::runtime {

// The script state's collector settings, as the modules set them (a pause of 100 starts a new
// cycle as soon as one ends; a step multiplier of 5000 collects at fifty times the rate of
// allocation). This runtime frees values by reference counting and has no cycle to tune, so the
// settings are kept for a host that embeds an incremental collector to read.
struct Collector {
  double pause = 200;
  double stepMultiplier = 200;
};

}  // namespace arpg::runtime
