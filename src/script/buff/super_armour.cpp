#include "script/buff/super_armour.hpp"

#include "script/buff/buff_api.hpp"

namespace arpg::script::buff {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

void superArmourModule(State& state) {
  state.unload("buff/buff_10100");
  state.require("buff/buff_0");

  // Every callback first resolves its buff: one on a carrier or buff that is gone stops there
  // with one log line.
  state.define("confirmAdd_10100", [](State& s, Args) -> ValueList {
    boundBuff(s);
    return ValueList(Value(true));
  });
  state.define("beginBuff_10100", [](State& s, Args) -> ValueList {
    host::BuffHost& buff = boundBuff(s);
    buff.setBuffTime(kSuperArmourMs);
    buff.setArmorValue(kSuperArmourValue);
    buff.showArmorEffect(true);
    return {};
  });
  // Put again while it lasts: the armour stands as it is.
  state.define("reloadBuff_10100", [](State& s, Args) -> ValueList {
    boundBuff(s);
    return {};
  });
  state.define("endBuff_10100", [](State& s, Args) -> ValueList {
    host::BuffHost& buff = boundBuff(s);
    buff.setArmorValue(0);
    buff.showArmorEffect(false);
    return {};
  });
}

}  // namespace arpg::script::buff
