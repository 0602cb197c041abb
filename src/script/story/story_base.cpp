/*
 * Holds what the stories share: the portrait and emotion lookups, access to the bound player, and
 * the module that publishes the same data as script globals. The lookups answer empty for an
 * unknown key, which the dialogue check uses as its validity test. boundStory reads the handle
 * that the module binds, and throws while there is none.
 */
#include "script/story/story_base.hpp"

#include <utility>

#include "host/host_classes.hpp"
#include "runtime/script_error.hpp"
#include "runtime/table.hpp"
#include "script/host_call.hpp"

namespace arpg::script::story {

using runtime::State;
using runtime::Table;
using runtime::Value;

namespace {

constexpr std::pair<std::string_view, std::string_view> kEmotions[] = {
    {"DK", "effect1"}, {"MM", "effect2"},  {"WY", "effect3"},  {"XD", "effect4"},
    {"LH", "effect5"}, {"MZ", "effect6"},  {"DX", "effect7"},  {"JT", "effect8"},
    {"DN", "effect9"}, {"WH", "effect10"}, {"HH", "effect11"}, {"TQ", "effect12"}};

constexpr std::string_view kSpeakers[] = {kSelfName, kParter1, kParter2, kParter3};

// Portraits exist for id 1 and ids 11 to 46.
bool hasPortrait(int id) {
  return id == 1 || (id >= 11 && id <= 46);
}

}  // namespace

std::string portraitFile(int id) {
  if (!hasPortrait(id))
    return {};
  return "head_" + std::to_string(id) + ".png";
}

// The answer views a string literal of the table, so it stays valid after the call.
std::string_view emotionEffect(std::string_view code) {
  for (const auto& [c, effect] : kEmotions) {
    if (c == code)
      return effect;
  }
  return {};
}

// Reads the global on each call and never answers null, so callers use the reference unchecked.
host::StoryPlay& boundStory(State& state) {
  host::StoryPlay* player = state.global("_Story").handle().as<host::StoryPlay>();
  if (!player)
    throw runtime::ScriptError("_Story is not bound to a story player");
  return *player;
}

void storyBaseModule(State& state) {
  // Keeps its entry: it runs once per script state, so `_Story` stays the one player.
  auto& classes = state.service<host::HostClasses>();
  bindHostHandle(state, "_Story",
                 classes.storyPlayInstance ? classes.storyPlayInstance() : nullptr);
  state.setGlobal("curStory", "cur story function");
  state.setGlobal("dialog_tm_show", kDialogShowMs);
  state.setGlobal("bubble_tm_show", kBubbleShowMs);
  state.setGlobal("aside_tm_show", kAsideShowMs);

  auto emotions = Table::make();
  for (const auto& [code, effect] : kEmotions)
    emotions->set(code, effect);
  state.setGlobal("NpcBiaoQing", emotions);

  auto portraits = Table::make();
  // Ids 2 to 10 get no entry, matching the empty answer of portraitFile.
  for (int id = 1; id <= 46; ++id) {
    if (hasPortrait(id))
      portraits->set(id, portraitFile(id));
  }
  state.setGlobal("NpcImg", portraits);

  // Names are appended in the order of kSpeakers, so reordering that array moves them for the
  // scripts too.
  auto speakers = Table::make();
  for (std::string_view s : kSpeakers)
    speakers->append(s);
  state.setGlobal("NpcName", speakers);
}

}  // namespace arpg::script::story
