#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/asset_root.hpp"

namespace arpg::script::copy {

// A scene without fighting, as its level file gives it (the form "city" of
// assets/levels/README.md): one battle set-up that declares its bands and places figures and
// transits, with no waves to run, no checks and no result.
struct CityScene {
  struct Band {
    double start = 0;
    double left = 0;
    double right = 0;
  };
  struct Figure {
    int slot = 0;  // of `npc_id`, read when `loadConfig` runs; 0 for a figure named by type
    int type = 0;
    int index = 0;
    double x = 0;
    double y = 0;
    double showMs = 0;
  };
  struct Transit {
    double idx = 0;
    std::string mapRes;
    double x = 0;
    double y = 0;
  };
  std::string background;
  std::vector<int> npcTypes;  // `npc_id`, in slot order
  double mapRight = 0;
  double mapTop = 0;
  std::vector<Band> bands;  // one a wave, in order
  std::vector<Figure> figures;
  std::vector<Transit> transits;
};

// The file of the main city, `copy/city_1`.
inline constexpr std::string_view kCityFile = "levels/city_1.txt";

// What reading a scene file gave: the checked scene, or none and the one line that says which
// file, which field and why.
struct SceneFileRead {
  std::shared_ptr<const CityScene> scene;
  std::string line;
};

// Reads the text of a scene file and checks it whole: a scene with any fault is refused.
SceneFileRead readSceneFile(std::string_view text, std::string_view file);

// As readSceneFile, for `file` under the asset root; loaded once per process and root.
SceneFileRead loadSceneFile(const runtime::AssetRoot& root, std::string_view file);

}  // namespace arpg::script::copy
