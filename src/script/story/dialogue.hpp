#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/asset_root.hpp"
#include "runtime/module_registry.hpp"

namespace arpg::script::story {

// One line of a story: speaker (a placeholder such as "SelfName", or a name shown unchanged),
// portrait id of `NpcImg`, side of the box (1 or 2), emotion code of `NpcBiaoQing`, text.
struct DialogueLine {
  std::string speaker;
  int portrait = 0;
  int side = 1;
  std::string emotion;
  std::string text;
};

// A story as its file gives it: its lines, one a step.
struct Dialogue {
  std::vector<DialogueLine> lines;
};

// What reading one story file gave: the checked story, or none and the one line that says which
// file, which line, which field and why.
struct DialogueRead {
  std::shared_ptr<const Dialogue> dialogue;
  std::string line;
};

// "story/<id>_story".
std::string storyPath(int id);
// "story/<id>.txt", the file of the story under the asset root.
std::string storyFile(int id);
// The id of the story module at `path` ("story/102_story"), or none for a path of no story.
std::optional<int> storyId(std::string_view path);

// Reads the text of a story file (see assets/story/README.md) and checks it whole.
DialogueRead readDialogueFile(std::string_view text, std::string_view file);
// As readDialogueFile, for `file` under the asset root; loaded once per process and root.
DialogueRead loadDialogueFile(const runtime::AssetRoot& root, std::string_view file);

// Registers the story modules: `story/<id>_story` is the story of the file story/<id>.txt under
// the state's asset root, which defines `copyStart` and `story1` over its lines; an id without
// a file is no module.
void registerDialogues(runtime::ModuleRegistry& registry);

}  // namespace arpg::script::story
