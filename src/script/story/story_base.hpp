#pragma once

#include <string>
#include <string_view>

#include "host/story_play.hpp"
#include "runtime/state.hpp"

namespace arpg::script::story {

// Display times the host reads, in ms.
inline constexpr double kDialogShowMs = 3000.0;
inline constexpr double kBubbleShowMs = 2000.0;
inline constexpr double kAsideShowMs = 2000;

// Speaker placeholders: the player shows the hero's or a partner's name in their place.
inline constexpr std::string_view kSelfName = "SelfName";
inline constexpr std::string_view kParter1 = "Parter1";
inline constexpr std::string_view kParter2 = "Parter2";
inline constexpr std::string_view kParter3 = "Parter3";

// The file of portrait `id`, empty when `NpcImg` has no such entry.
std::string portraitFile(int id);
// The emotion effect of an `NpcBiaoQing` code ("WH" is "effect10"), empty when unknown.
std::string_view emotionEffect(std::string_view code);

// The story player bound to `_Story`; raises a ScriptError when the host gave none.
host::StoryPlay& boundStory(runtime::State& state);

// The body of `story/0_story`: binds `_Story` and sets the tables and display times.
void storyBaseModule(runtime::State& state);

}  // namespace arpg::script::story
