// The benchmarks read the source tree's assets unless the environment already names a folder.
#include <cstdlib>

namespace {

const bool kAssetRootDefault = [] {
  return ::setenv("ARPG_ASSET_ROOT", ARPG_BENCH_ASSETS, 0) == 0;
}();

}  // namespace
