/*
 * Does the lookups behind Self's h() and rec() when nothing usable is cached, and caches what they
 * find.
 */
#include "script/ai_obj/ai_self.hpp"

#include "runtime/script_error.hpp"

namespace arpg::script::ai_obj {

host::ObjHost& Self::findHost() const {
  if (host_.index == 0) {
    h_ = &boundAi(s);
    host_ = BoundSlot::of(s).handle();
  } else {
    h_ = host_.as<host::ObjHost>();
    if (!h_)
      throw runtime::ScriptError("the AI object of this callback is gone");
  }
  // Noted after the lookup, so a later retirement makes h() resolve the handle again.
  seen_ = handles_->retirements();
  return *h_;
}

AiRecord& Self::findRecord() const {
  held_ = myAiObjShared(s, h());
  rec_ = held_.get();
  return *rec_;
}

}  // namespace arpg::script::ai_obj
