#pragma once

#include <memory>
#include <string_view>

#include "runtime/state.hpp"
#include "script/copy/scene_file.hpp"

namespace arpg::script::copy {

// The module body that runs `scene` as the module at `path`: the globals the host reads
// (`map_res_1`, `npc_id`) and a `loadConfig` that declares the bands and places the figures and
// the transits. A scene defines none of the wave callbacks.
void runSceneModule(runtime::State& state, std::shared_ptr<const CityScene> scene,
                    std::string_view path);

// The body of `copy/city_1`, the main city, from its file (kCityFile).
void mainCityModule(runtime::State& state);

}  // namespace arpg::script::copy
