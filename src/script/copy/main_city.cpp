#include "script/copy/main_city.hpp"

#include <memory>

#include "runtime/asset_root.hpp"
#include "runtime/script_error.hpp"
#include "runtime/table.hpp"
#include "script/copy/level_api.hpp"
#include "script/copy/scene_file.hpp"

namespace arpg::script::copy {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::ValueList;

void runSceneModule(State& state, std::shared_ptr<const CityScene> scene, std::string_view path) {
  // Cleared first, as a level's module is, so that every visit runs it in full.
  state.unload(path);
  state.require("copy/copy_00");
  state.setGlobal("map_res_1", scene->background);
  auto npcId = Table::make();
  for (int id : scene->npcTypes)
    npcId->append(id);
  state.setGlobal("npc_id", npcId);

  state.define("loadConfig", [scene, npcId](State& s, Args) -> ValueList {
    host::MapHost& map = boundMap(s);
    map.setTotalWave(static_cast<double>(scene->bands.size()));
    map.setMapRange(1, scene->mapRight, 1, scene->mapTop);
    for (std::size_t w = 0; w < scene->bands.size(); ++w) {
      const CityScene::Band& b = scene->bands[w];
      map.setWaveRange(static_cast<double>(w + 1), b.start, b.left, b.right);
    }
    // A figure named by its slot takes the type that `npc_id` holds there when the scene is set
    // up, as the host reads the list.
    for (const CityScene::Figure& f : scene->figures) {
      double type = f.slot ? npcId->get(f.slot).number() : f.type;
      map.addNpc(type, f.index, f.x, f.y, f.showMs);
    }
    for (const CityScene::Transit& t : scene->transits)
      map.addTransit(t.idx, t.mapRes, t.x, t.y);
    return {};
  });
}

void mainCityModule(State& state) {
  SceneFileRead read = loadSceneFile(state.service<runtime::AssetRoot>(), kCityFile);
  // Refused whole: nothing of the city is defined, and the load answers false with the file's
  // one line.
  if (!read.scene)
    throw runtime::ScriptError(read.line);
  runSceneModule(state, read.scene, "copy/city_1");
}

}  // namespace arpg::script::copy
