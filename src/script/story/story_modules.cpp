/*
 * Enters the story base under the name `story/0_story`, then has the dialogues register themselves
 * in the same registry.
 */
#include "script/story/story_modules.hpp"

#include "script/story/dialogue.hpp"
#include "script/story/story_base.hpp"

namespace arpg::script::story {

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("story/0_story", storyBaseModule);
  registerDialogues(registry);
}

}  // namespace arpg::script::story
