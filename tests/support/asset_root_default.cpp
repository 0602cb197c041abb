// Every state a test makes reads the source tree's assets unless the environment already names a
// folder; a test that needs another folder sets its state's root itself.
#include <cstdlib>

namespace {

const bool kAssetRootDefault = [] {
  return ::setenv("ARPG_ASSET_ROOT", ARPG_TEST_ASSETS, 0) == 0;
}();

}  // namespace
