/*
 * Plays one story in a fresh session and prints either its shown lines or, with --trace, the
 * session's trace. The arguments are read first and the id is checked against a bare State, so a
 * wrong id is refused before a session starts up. Bad arguments and unknown stories return 2; a
 * failed start-up or a story that stops early returns 1.
 */
#include "story_command.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "asset_root_setting.hpp"
#include "command_log.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/format.hpp"
#include "runtime/state.hpp"
#include "script/modules.hpp"
#include "script/story/dialogue.hpp"
#include "shown_text.hpp"
#include "sim/session.hpp"
#include "startup_check.hpp"

namespace {

// Returns the exit code for bad arguments, so a caller can report and leave in one statement.
int bad(std::ostream& err, std::string_view message) {
  err << "arpg: " << message << "\n";
  return 2;
}

// An error line that names the argument at fault.
int bad(std::ostream& err, std::string_view message, std::string_view argument) {
  err << "arpg: " << message << ": " << arpg::cli::shownArgument(argument) << "\n";
  return 2;
}

// Digits only, so a sign is refused. Six of them at most keep n at 999999 or below, which fits an
// int; leading zeros are dropped, so 0102 is 102.
std::optional<int> storyId(std::string_view s) {
  if (s.empty() || s.size() > 6)
    return std::nullopt;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The stories whose files are under the asset root, for a line that names a wrong one ("the
// stories: 102, 103"). A file whose name is no story id is no story.
std::string storiesShown() {
  std::vector<int> ids;
  // With an error code the iterator does not throw: a missing or unreadable folder ends the loop,
  // and the answer is built from the ids found until then.
  std::error_code ec;
  const std::filesystem::path folder = arpg::cli::assetRoot() / "story";
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::filesystem::path& file = it->path();
    // Kept apart from `ec`, which the loop condition tests: a file whose type cannot be read is
    // skipped and does not end the listing.
    std::error_code kind;
    if (file.extension() != ".txt" || !it->is_regular_file(kind))
      continue;
    // Rebuilds the module path from the file name, 102.txt giving "story/102_story", and lets the
    // script layer's storyId decide, not the local function of that name.
    std::optional<int> id =
        arpg::script::story::storyId("story/" + file.stem().string() + "_story");
    if (id)
      ids.push_back(*id);
  }
  if (ids.empty())
    return "there are no story files under " + folder.string();
  // A directory is listed in no fixed order.
  std::sort(ids.begin(), ids.end());
  std::string shown = "the stories:";
  for (std::size_t i = 0; i < ids.size(); ++i)
    shown += (i == 0 ? " " : ", ") + std::to_string(ids[i]);
  return shown;
}

}  // namespace

int storyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool log) {
  std::optional<int> id;
  bool trace = false;
  // args[0] is skipped; options and the id may come in either order.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--trace") {
      trace = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return bad(err, "unknown option", args[i]);
    } else if (id) {
      return bad(err, "one story at a time", args[i]);
    } else if (!(id = storyId(args[i]))) {
      // The assignment stores the id and tests it at once. An empty argument also ends up here,
      // since the option test above passes it on.
      return bad(err, "not a story id", args[i]);
    }
  }
  if (!id)
    return bad(err, "story needs a story id");
  // Module 0 is the base that every story builds on, not a story of its own; the others are
  // the story files under the asset root.
  arpg::runtime::State probe(arpg::script::allModules());
  probe.service<arpg::runtime::AssetRoot>().set(arpg::cli::assetRoot());
  if (*id == 0 || !probe.hasModule(arpg::script::story::storyPath(*id)))
    return bad(err, "no such story", std::to_string(*id) + " (" + storiesShown() + ")");

  arpg::sim::SessionOptions options;
  options.trace = trace;
  options.assetRoot = arpg::cli::assetRoot();
  arpg::cli::CommandLog commandLog(err, log);
  options.logSink = commandLog.sink();
  arpg::sim::Session session(arpg::script::allModules(), std::move(options));
  if (!arpg::cli::startedOrSaid(session, err, commandLog))
    return 1;
  // The result is kept until the output is written, so a story that stops early still shows the
  // lines it reached.
  bool ended = session.story().play(*id);
  if (trace) {
    for (const std::string& line : session.trace().lines())
      out << line << "\n";
  } else {
    for (const arpg::sim::ShownLine& l : session.story().lines()) {
      out << l.speaker << " (" << l.portrait << ", side " << arpg::runtime::formatNumber(l.side)
          << ", " << l.emotion << "): " << l.text << "\n";
    }
  }
  if (!ended) {
    err << "arpg: story " << *id << " did not play to its end\n";
    return 1;
  }
  return 0;
}
