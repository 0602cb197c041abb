#include "script/story/dialogue.hpp"

#include <cstddef>
#include <optional>

#include "runtime/index_cast.hpp"
#include "runtime/state.hpp"
#include "script/story/story_base.hpp"

namespace arpg::script::story {

using runtime::Args;
using runtime::State;
using runtime::ValueList;

namespace {

constexpr std::string_view kStepFunction = "story1";

void showLine(host::StoryPlay& player, const DialogueLine& line, bool first) {
  std::string portrait = portraitFile(line.portrait);
  std::string_view effect = emotionEffect(line.emotion);
  if (first) {
    player.dialogTalkBegin(line.speaker, portrait, line.side, effect, line.text);
  } else {
    player.dialogTalk(line.speaker, portrait, line.side, effect, line.text);
  }
}

}  // namespace

std::string storyPath(int id) {
  return "story/" + std::to_string(id) + "_story";
}

void registerDialogue(runtime::ModuleRegistry& registry, const Dialogue& dialogue) {
  const Dialogue* d = &dialogue;
  // Keeps its entry; the host runs the module afresh each time it plays the story, so that
  // `copyStart` and `story1` are this story's own.
  registry.add(storyPath(dialogue.id), [d](State& state) {
    state.require("story/0_story");
    state.define("copyStart", [](State& s, Args) -> ValueList {
      boundStory(s).showStory(kStepFunction);
      return {};
    });
    state.define(kStepFunction, [d](State& s, Args args) -> ValueList {
      double step = runtime::arg(args, 0).number(-1);
      host::StoryPlay& player = boundStory(s);
      // Any step that names no line (past the last, 0, not a whole number) ends the story.
      std::optional<std::size_t> n = runtime::toInteger<std::size_t>(step);
      if (n && *n == step && *n >= 1 && *n <= d->lines.size()) {
        const std::size_t i = *n - 1;
        showLine(player, d->lines[i], i == 0);
        return {};
      }
      player.dialogTalkEnd();
      player.exitStory();
      return {};
    });
  });
}

}  // namespace arpg::script::story
