#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/module_registry.hpp"

namespace arpg::script::story {

// One line of a story: speaker (a placeholder such as "SelfName", or a name shown unchanged),
// portrait id of `NpcImg`, side of the box (1 or 2), emotion code of `NpcBiaoQing`, text.
struct DialogueLine {
  std::string_view speaker;
  int portrait = 0;
  int side = 1;
  std::string_view emotion;
  std::string_view text;
};

// A story module: its id and its lines, one a step.
struct Dialogue {
  int id = 0;
  std::span<const DialogueLine> lines;
};

// "story/<id>_story".
std::string storyPath(int id);

// Registers the module of `dialogue`, which defines `copyStart` and `story1` over its lines.
// `dialogue` must outlive the registry.
void registerDialogue(runtime::ModuleRegistry& registry, const Dialogue& dialogue);

// Every story module of the game.
std::span<const Dialogue> dialogues();

}  // namespace arpg::script::story
