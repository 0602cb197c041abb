#include "script/ai_obj/ai_self.hpp"

#include "script/ai_obj/ai_api.hpp"

namespace arpg::script::ai_obj {

host::ObjHost& Self::findHost() const {
  h_ = &boundAi(s);
  return *h_;
}

AiRecord& Self::findRecord() const {
  rec_ = &myAiObj(s, h());
  return *rec_;
}

}  // namespace arpg::script::ai_obj
