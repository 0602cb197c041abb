#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "runtime/state.hpp"

namespace arpg::script {

// The host's platform numbers, the first text of every channel row.
enum class Platform {
  None = 0,
  Uc = 1,
  Qihoo = 2,
  NoxAndroid = 3,
  NoxIos1 = 4,
  NoxIos2 = 5,
  NoxIos3 = 6
};

// One store channel: the six texts the host reads, in order, from the global named `name`.
struct ChannelRow {
  std::string_view name;
  Platform platform;
  std::string_view appId;
  std::string_view appKey;  // the default; see ChannelSecrets
  bool forum;
  bool site;
  bool redeem;
};

std::span<const ChannelRow> channelRows();

// App keys are secrets of the store accounts: the embedding puts the real key of a row here,
// under the row's name, before it runs `channel_config`; a row without one keeps its default.
// No key is ever written to the log.
struct ChannelSecrets {
  std::map<std::string, std::string, std::less<>> appKeys;
};

inline constexpr double kListTagAuditing = 3;
inline constexpr double kListTagPassed = 3;

// `channel_config`: loads `global`, then defines the 19 channel rows and the two list tags.
void channelConfigModule(runtime::State& state);

}  // namespace arpg::script
