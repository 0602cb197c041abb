/*
 * Turns story files into script modules that step through a dialogue on the bound player. A module
 * path yields an id, the id a file, and the file's text a dialogue that is checked before anything
 * is defined. The first fault found is kept as one line of text and raised as a script error when
 * the module loads. The checked lines are shared and constant, so one copy can serve several
 * loads.
 */
#include "script/story/dialogue.hpp"

#include <cstddef>
#include <filesystem>
#include <system_error>

#include "content/loader.hpp"
#include "content/schema.hpp"
#include "content/shared_rows.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/script_error.hpp"
#include "runtime/state.hpp"
#include "script/story/story_base.hpp"

namespace arpg::script::story {

using content::Field;
using content::Schema;
using runtime::Args;
using runtime::State;
using runtime::ValueList;

namespace {

// Names both the function defined for the steps and the one `copyStart` hands to the player, so
// the two cannot drift apart.
constexpr std::string_view kStepFunction = "story1";
constexpr std::string_view kPrefix = "story/";
constexpr std::string_view kSuffix = "_story";

template <class Row, class M>
Field<Row> req(std::string_view name, M Row::*member) {
  return Field<Row>(name, member).required();
}

const Schema<DialogueLine> kLineSchema{
    "line",
    {
        req<DialogueLine>("speaker", &DialogueLine::speaker),
        req<DialogueLine>("portrait", &DialogueLine::portrait),
        Field<DialogueLine>("side", &DialogueLine::side).required().range(1, 2),
        req<DialogueLine>("emotion", &DialogueLine::emotion),
        req<DialogueLine>("text", &DialogueLine::text),
    }};

const Schema<Dialogue> kDialogueSchema{
    "story",
    {
        Field<Dialogue>("lines", &Dialogue::lines, kLineSchema).required(),
    }};

// What the schema cannot say of a line: the codes and ids it names must be the base's.
std::string lineFault(const DialogueLine& line) {
  // The first fault wins. Each text starts with a dot because the caller puts `story.lines[n]` in
  // front of it.
  if (line.speaker.empty())
    return ".speaker: is empty";
  if (portraitFile(line.portrait).empty())
    return ".portrait: " + std::to_string(line.portrait) + " has no portrait (1, 11 to 46)";
  if (emotionEffect(line.emotion).empty())
    return ".emotion: \"" + line.emotion + "\" is not an emotion code of NpcBiaoQing";
  return {};
}

// Neither lookup comes back empty here, since lineFault refuses such lines when the file is read.
void showLine(host::StoryPlay& player, const DialogueLine& line, bool first) {
  std::string portrait = portraitFile(line.portrait);
  std::string_view effect = emotionEffect(line.emotion);
  if (first) {
    player.dialogTalkBegin(line.speaker, portrait, line.side, effect, line.text);
  } else {
    player.dialogTalk(line.speaker, portrait, line.side, effect, line.text);
  }
}

bool fileThere(const runtime::AssetRoot& root, std::string_view file) {
  std::string why;
  std::optional<std::filesystem::path> path = root.file(file, why);
  // With an error code, a failing file system query answers false instead of throwing.
  std::error_code ec;
  return path && std::filesystem::exists(*path, ec);
}

// The body of one story module, over the lines of its file.
void runDialogue(State& state, std::shared_ptr<const Dialogue> d) {
  state.require("story/0_story");
  state.define("copyStart", [](State& s, Args) -> ValueList {
    boundStory(s).showStory(kStepFunction);
    return {};
  });
  // The function holds its own share of the dialogue, so the lines live as long as it does.
  state.define(kStepFunction, [d](State& s, Args args) -> ValueList {
    // A missing step becomes -1, which names no line and so ends the story.
    double step = runtime::arg(args, 0).number(-1);
    host::StoryPlay& player = boundStory(s);
    // Any step that names no line (past the last, 0, not a whole number) ends the story.
    std::optional<std::size_t> n = runtime::toInteger<std::size_t>(step);
    // Steps count from 1: with four lines, step 1 shows lines[0], step 4 shows lines[3] and step 5
    // ends the story. The comparison with `step` keeps a fraction such as 2.5 from passing as 2.
    if (n && *n == step && *n >= 1 && *n <= d->lines.size()) {
      const std::size_t i = *n - 1;
      showLine(player, d->lines[i], i == 0);
      return {};
    }
    player.dialogTalkEnd();
    player.exitStory();
    return {};
  });
}

}  // namespace

std::string storyPath(int id) {
  return std::string(kPrefix) + std::to_string(id) + std::string(kSuffix);
}

std::string storyFile(int id) {
  return "story/" + std::to_string(id) + ".txt";
}

std::optional<int> storyId(std::string_view path) {
  if (!path.starts_with(kPrefix) || !path.ends_with(kSuffix))
    return std::nullopt;
  // The prefix has no underscore and so cannot overlap the suffix, which keeps this length from
  // wrapping below zero. `story/102_story` leaves `102`, and `story/_story` leaves nothing.
  std::string_view digits =
      path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
  // Refusing a leading zero gives each id a single path and keeps `story/0_story` from counting as
  // a dialogue. Six digits reach 999999 at most, so the sum below stays within a 32-bit int.
  if (digits.empty() || digits.size() > 6 || digits.front() == '0')
    return std::nullopt;
  int id = 0;
  for (char c : digits) {
    if (c < '0' || c > '9')
      return std::nullopt;
    id = id * 10 + (c - '0');
  }
  return id;
}

DialogueRead readDialogueFile(std::string_view text, std::string_view file) {
  DialogueRead out;
  content::LoadedRecord<Dialogue> read = content::readRecordFile(text, file, kDialogueSchema);
  // Only the reader's first line is kept, or a general one when it gave none, so a refusal always
  // carries a text.
  if (!read.row) {
    out.line = read.lines.empty() ? content::fileLine(file, "cannot be read") : read.lines[0];
    return out;
  }
  if (read.row->lines.empty()) {
    out.line = content::fileLine(file, "story.lines: the story has no line");
    return out;
  }
  for (std::size_t i = 0; i < read.row->lines.size(); ++i) {
    std::string fault = lineFault(read.row->lines[i]);
    if (!fault.empty()) {
      // Lines are reported counting from 1, as the steps do: a fault in lines[1] is named
      // `story.lines[2]`.
      out.line = content::fileLine(file, "story.lines[" + std::to_string(i + 1) + "]" + fault);
      return out;
    }
  }
  // Set only after every line has passed, so a dialogue that is present is a checked one.
  out.dialogue = std::make_shared<const Dialogue>(std::move(*read.row));
  return out;
}

DialogueRead loadDialogueFile(const runtime::AssetRoot& root, std::string_view file) {
  // The shared load hands back an untyped pointer, and this cast checks nothing. The type index in
  // the key and the type stored by the lambda must therefore both stay DialogueRead.
  auto loaded = std::static_pointer_cast<const DialogueRead>(
      content::sharedLoad(root, file, std::type_index(typeid(DialogueRead)), [&] {
        std::string line;
        std::optional<std::string> text = content::readContentFile(root, file, line);
        DialogueRead read;
        if (!text)
          read.line = std::move(line);
        else
          read = readDialogueFile(*text, file);
        return std::static_pointer_cast<const void>(
            std::make_shared<const DialogueRead>(std::move(read)));
      }));
  return *loaded;
}

void registerDialogues(runtime::ModuleRegistry& registry) {
  // Keeps its entry; the host runs the module afresh each time it plays the story, so that
  // `copyStart` and `story1` are this story's own.
  registry.addFamily(
      std::string(kPrefix),
      [](State& state, std::string_view rest) {
        // storyId judges whole paths, so the prefix is put back in front of `rest`.
        std::optional<int> id = storyId(std::string(kPrefix) + std::string(rest));
        if (!id)
          throw runtime::ScriptError("no story module: " + std::string(rest));
        DialogueRead read = loadDialogueFile(state.service<runtime::AssetRoot>(), storyFile(*id));
        // Refused whole: nothing of the story is defined, and the load answers false with the
        // file's one line.
        if (!read.dialogue)
          throw runtime::ScriptError(read.line);
        runDialogue(state, read.dialogue);
      },
      [](State& state, std::string_view rest) {
        // Asks only whether the file is there: a story with a faulty file still counts as a module
        // and fails when it is loaded.
        std::optional<int> id = storyId(std::string(kPrefix) + std::string(rest));
        return id && fileThere(state.service<runtime::AssetRoot>(), storyFile(*id));
      });
}

}  // namespace arpg::script::story
