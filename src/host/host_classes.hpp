#pragma once

#include <functional>

#include "host/buff_host.hpp"
#include "host/calc_attr_helper.hpp"
#include "host/map_host.hpp"
#include "host/obj_host.hpp"
#include "host/story_play.hpp"
#include "host/ui_host.hpp"

namespace arpg::host {

// The `Instance` accessors of the host's classes. The embedding fills them before the first
// module loads; the layer asks them for the objects it binds to its handles. An accessor that is
// not set answers no object. The layer keeps what they answer only as generational handles
// (runtime/value.hpp): before the host frees an object it has answered, it retires it with
// runtime::retireHostObject<Class>(object), and the handles the layer still holds then answer no
// object instead of reaching freed memory.
struct HostClasses {
  std::function<MapHost*()> mapHostInstance;
  // The buff `buffId` on the object `objIdx`; no object when that carrier has no such buff.
  std::function<BuffHost*(double objIdx, double buffId)> buffHostInstance;
  std::function<StoryPlay*()> storyPlayInstance;
  std::function<CalcAttrHelper*()> calcAttrHelperInstance;
  // The AI host of object `objIdx`; none when no scripted object has that index.
  std::function<ObjHost*(double objIdx)> objHostInstance;
  std::function<UiHost*()> uiHostInstance;
};

}  // namespace arpg::host
