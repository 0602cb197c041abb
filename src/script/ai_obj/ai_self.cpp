#include "script/ai_obj/ai_self.hpp"

#include "runtime/script_error.hpp"
#include "script/ai_obj/ai_api.hpp"

namespace arpg::script::ai_obj {

host::ObjHost& Self::findHost() const {
  if (host_.index != 0)
    throw runtime::ScriptError("the AI object of this callback is gone");
  host::ObjHost& h = boundAi(s);
  host_ = BoundSlot::of(s).handle();
  return h;
}

AiRecord& Self::findRecord() const {
  held_ = myAiObjShared(s, h());
  rec_ = held_.get();
  return *rec_;
}

}  // namespace arpg::script::ai_obj
