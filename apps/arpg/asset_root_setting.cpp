#include "asset_root_setting.hpp"

#include <cstdlib>
#include <system_error>

namespace arpg::cli {

std::filesystem::path assetRoot() {
  if (const char* folder = std::getenv("ARPG_ASSET_ROOT"); folder && *folder)
    return folder;
  // An installed arpg lives in the prefix's bin/ and reads the assets installed with it, which
  // stay where the source tree it was built from may be long gone.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = self.parent_path() / ARPG_INSTALLED_ASSETS;
    if (std::filesystem::is_directory(installed, error))
      return installed.lexically_normal();
  }
  return ARPG_SOURCE_ASSETS;
}

}  // namespace arpg::cli
