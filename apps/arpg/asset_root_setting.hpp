#pragma once

#include <filesystem>

namespace arpg::cli {

// The folder of the layer's files for the command line: ARPG_ASSET_ROOT when it is set, else
// the assets installed with the command (share/arpg_logic/assets beside its bin/), else the
// assets folder of the source tree the command was built from.
std::filesystem::path assetRoot();

}  // namespace arpg::cli
