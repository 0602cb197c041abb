#pragma once

#include <functional>

#include "host/map_host.hpp"
#include "host/obj_host.hpp"

namespace arpg::host {

// The `Instance` accessors of the host's classes. The embedding fills them before the first
// module loads; the layer asks them for the objects it binds to its handles. An accessor that is
// not set answers no object.
struct HostClasses {
  std::function<MapHost*()> mapHostInstance;
  // The AI host of object `objIdx`; none when no scripted object has that index.
  std::function<ObjHost*(double objIdx)> objHostInstance;
};

}  // namespace arpg::host
