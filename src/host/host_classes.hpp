#pragma once

#include <functional>

#include "host/map_host.hpp"
#include "host/ui_host.hpp"

namespace arpg::host {

// The `Instance` accessors of the host's classes. The embedding fills them before the first
// module loads; the layer asks them for the objects it binds to its handles. An accessor that is
// not set answers no object.
struct HostClasses {
  std::function<MapHost*()> mapHostInstance;
  std::function<UiHost*()> uiHostInstance;
};

}  // namespace arpg::host
