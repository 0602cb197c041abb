#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "content/loader.hpp"
#include "runtime/state.hpp"

namespace arpg::script {

// One store channel: the six texts the host reads, in order, from the global named `name`:
// the platform number (0 none, 1 UC, 2 Qihoo, 3 Nox Android, 4 to 6 the three Nox iOS builds),
// the app id, the app key, and the forum, site and redeem switches ("1" or "0").
struct ChannelRow {
  std::string name;
  int platform = 0;
  std::string appId;
  std::string appKey;  // the default; see ChannelSecrets
  int forum = 0;
  int site = 0;
  int redeem = 0;
};

// The file of the channel rows under the asset root.
inline constexpr std::string_view kChannelFile = "settings/channel_config.records";

// The channel rows as the state sees them (loaded once per asset root; the lines of the load go
// to the state's host log at its first ask); none when the file cannot be used.
const content::LoadedList<ChannelRow>& channelRows(runtime::State& state);
// Reads `text` as the channel file, away from any state.
content::LoadedList<ChannelRow> readChannelRows(std::string_view text);

// App keys are secrets of the store accounts: the embedding puts the real key of a row here,
// under the row's name, before it runs `channel_config`; a row without one keeps the default of
// its file. No key is ever written to the log.
struct ChannelSecrets {
  std::map<std::string, std::string, std::less<>> appKeys;
};

inline constexpr double kListTagAuditing = 3;
inline constexpr double kListTagPassed = 3;

// `channel_config`: loads `global`, then defines the channel rows of its file and the two list
// tags.
void channelConfigModule(runtime::State& state);

}  // namespace arpg::script
