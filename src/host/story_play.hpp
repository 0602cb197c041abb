#pragma once

#include <string_view>

namespace arpg::host {

// The host's story player (`mavStoryPlay`): the dialogue box, its portraits and emotion
// effects. One instance serves every story for the life of the script state. A line is
// speaker (a name, or a placeholder such as "SelfName"), portrait file, side of the box (1 or 2),
// emotion effect and text.
class StoryPlay {
 public:
  virtual ~StoryPlay() = default;

  // From now on the player calls the global `stepFunc` with step 1, 2, 3 ... until the story
  // exits.
  virtual void showStory(std::string_view stepFunc) = 0;
  virtual void dialogTalkBegin(std::string_view speaker, std::string_view portrait, double side,
                               std::string_view emotion, std::string_view text) = 0;
  virtual void dialogTalk(std::string_view speaker, std::string_view portrait, double side,
                          std::string_view emotion, std::string_view text) = 0;
  virtual void dialogTalkEnd() = 0;
  virtual void exitStory() = 0;
};

}  // namespace arpg::host
