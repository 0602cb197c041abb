#include "asset_root_setting.hpp"

#include <cstdlib>

namespace arpg::cli {

std::filesystem::path assetRoot() {
  if (const char* folder = std::getenv("ARPG_ASSET_ROOT"); folder && *folder)
    return folder;
  return ARPG_SOURCE_ASSETS;
}

}  // namespace arpg::cli
