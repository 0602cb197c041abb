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

  // The host asks before the buff is added, when no buff object exists yet: the answer is
  // always yes and needs none.
  state.define("confirmAdd_10100",
               [](State&, Args) -> ValueList { return ValueList(Value(true)); });
  // The other callbacks first resolve their buff: one on a carrier or buff that is gone stops
  // there with one log line.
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
