#include "script/copy/main_city.hpp"

#include "runtime/table.hpp"
#include "script/copy/level_api.hpp"

namespace arpg::script::copy {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::ValueList;

namespace {

struct CityNpc {
  int slot;  // slot of npc_id that gives the type
  int index;
  double x;
};

constexpr CityNpc kNpcs[] = {{1, 10001, 400},  {2, 10002, 710},  {3, 10003, 1020},
                             {4, 10009, 1330}, {5, 10004, 1640}, {6, 10006, 1950},
                             {7, 10007, 2260}, {8, 10005, 2570}, {9, 10010, 2880}};
constexpr double kNpcY = 245;

}  // namespace

void mainCityModule(State& state) {
  state.unload("copy/city_1");
  state.require("copy/copy_00");
  state.setGlobal("map_res_1", "BG_zhucheng01");
  auto npcId = Table::make();
  for (int id = 10001; id <= 10009; ++id)
    npcId->append(id);
  state.setGlobal("npc_id", npcId);

  state.define("loadConfig", [npcId](State& s, Args) -> ValueList {
    host::MapHost& map = boundMap(s);
    map.setTotalWave(1);
    map.setMapRange(1, 3200, 1, 250);
    map.setWaveRange(1, 1, 1, 3200);
    for (const CityNpc& npc : kNpcs) {
      map.addNpc(npcId->get(npc.slot).number(), npc.index, npc.x, kNpcY, 0);
    }
    map.addTransit(1, "", 3100, 180);
    return {};
  });
}

}  // namespace arpg::script::copy
