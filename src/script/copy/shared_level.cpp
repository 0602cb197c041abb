/*
 * Publishes the global `myCopyObj` with its table of five buff ids and defines two callbacks on
 * the script state. `checkMapState` turns a key into a buff for the player, and `addDoScavenger`
 * passes one of its arguments, drawn at random, to the map. Both ask `boundMap` when they are
 * called, so neither holds on to a map from the time the module ran.
 */
#include "script/copy/shared_level.hpp"

#include <utility>

#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/copy/level_api.hpp"

namespace arpg::script::copy {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

void sharedLevelModule(State& state) {
  state.require("copy/copy_0");

  static constexpr std::pair<const char*, int> kBuffs[] = {{"role_qfj_skill1_AddBuff", 201},
                                                           {"role_qfj_skill1_AddBuff1", 202},
                                                           {"role_qfj_skill1_AddBuff2", 203},
                                                           {"role_qfj_skill1_AddBuff3", 204},
                                                           {"role_qfj_skill1_AddBuff4", 205}};
  auto buffData = Table::make();
  for (const auto& [key, id] : kBuffs)
    buffData->set(key, id);
  auto myCopyObj = Table::make();
  myCopyObj->set("buffData", buffData);
  state.setGlobal("myCopyObj", myCopyObj);

  state.define("checkMapState", [](State& s, Args args) -> ValueList {
    // Read the table at call time: a module may have changed its rows since.
    runtime::TablePtr obj = s.global("myCopyObj").table();
    if (!obj)
      return {};
    runtime::TablePtr data = obj->get("buffData").table();
    if (!data)
      return {};
    // The key "role_qfj_skill1_AddBuff2" finds 203, which goes to the player; a key without a row
    // gives nil and no buff.
    Value buff = data->get(runtime::arg(args, 0));
    if (buff.isNil())
      return {};
    boundMap(s).addBuff2Player(buff.number());
    return {};
  });

  state.define("addDoScavenger", [](State& s, Args args) -> ValueList {
    // Without arguments the draw below would run from 1 to 0.
    if (args.empty())
      return {};
    host::MapHost& map = boundMap(s);
    double k = map.getRandomInt(1, static_cast<double>(args.size()));
    auto pick = runtime::toIndex(s.log(), "addDoScavenger", k);
    // The draw counts from 1: with three arguments a draw of 3 takes args[2]. Anything outside
    // 1..3 is dropped before it can index past the list.
    if (!pick || *pick < 1 || static_cast<std::size_t>(*pick) > args.size())
      return {};
    map.doScavenger(args[static_cast<std::size_t>(*pick) - 1].number());
    return {};
  });
}

}  // namespace arpg::script::copy
