#include "runtime/asset_root.hpp"

#include <cstdlib>

namespace arpg::runtime {

AssetRoot::AssetRoot() {
  if (const char* folder = std::getenv("ARPG_ASSET_ROOT"); folder && *folder)
    path_ = folder;
}

}  // namespace arpg::runtime
