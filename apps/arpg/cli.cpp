// The arpg command: plays levels of the layer in the stand-in host.
#include "cli.hpp"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ai_command.hpp"
#include "asset_root_setting.hpp"
#include "command_args.hpp"
#include "command_log.hpp"
#include "parse_command.hpp"
#include "play_all_command.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/format.hpp"
#include "script/copy/level_file.hpp"
#include "script/modules.hpp"
#include "shown_text.hpp"
#include "sim/session.hpp"
#include "startup_check.hpp"
#include "story_command.hpp"
#include "table_command.hpp"
#include "ui_dump_command.hpp"
#include "ui_run_command.hpp"

namespace arpg::cli {

namespace {

using arpg::sim::Outcome;

constexpr double kAutoLimitMs = 30 * 60 * 1000;

// What each command takes, one entry a command as `arpg --help` lists them; `arpg <command>
// --help` prints the entries of that command.
struct Usage {
  std::string_view command;
  std::string_view text;
};
constexpr Usage kUsages[] = {
    {"play",
     "arpg play <level|city> [--seed N] [--trace] [--hero-ai]\n"
     "                        play a level (1-200, t1-t3) in the stand-in host; the seed is 1\n"
     "                        unless given (--seed N or --seed=N)\n"},
    {"play",
     "arpg play all [--seed N]\n"
     "                        play every level to its result, then a summary line on stderr\n"},
    {"levels", "arpg levels             the levels, their load paths and files\n"},
    {"story",
     "arpg story <id> [--trace]\n                        play a story in the stand-in "
     "player\n"},
    {"ai",
     "arpg ai <id> [--seed N] [--frames N] [--trace]\n"
     "                        one object of a behaviour in a small scene\n"},
    {"table",
     "arpg table <global> [key]\n                        a data table's size, or one row\n"},
    {"parse", "arpg parse '<literal>'  read one server record text\n"},
    {"ui-dump",
     "arpg ui-dump <layout file>\n                        print the node tree of a "
     "layout\n"},
    {"ui-run",
     "arpg ui-run <session file> [--trace]\n                        play a scripted UI "
     "session\n"},
    {"--version", "arpg --version          the version of the layer\n"},
    {"--help", "arpg [<command>] --help this text, or the command's part of it\n"},
};
constexpr std::string_view kEveryCommand =
    "Every command also takes --log: the host log on stderr, one line \"log: <line>\" each.\n";

bool isHelp(std::string_view a) {
  return a == "--help" || a == "-h";
}

struct Io {
  std::ostream& out;
  std::ostream& err;
};

int bad(Io& io, std::string_view message) {
  io.err << "arpg: " << message << "\n";
  return 2;
}

// An error line that names the argument at fault.
int bad(Io& io, std::string_view message, std::string_view argument) {
  io.err << "arpg: " << message << ": " << shownArgument(argument) << "\n";
  return 2;
}

std::optional<std::uint32_t> seedOf(std::string_view s) {
  std::optional<std::uint64_t> v = decimalArgument(s, 0xffffffffu);
  if (!v)
    return std::nullopt;
  return static_cast<std::uint32_t>(*v);
}

// The level a name on the command line means: "city", a tutorial "t1" to "t3", or a number
// (leading zeros read away: "0002" is level 2).
std::optional<std::string> levelName(std::string_view name) {
  if (name == "city" || arpg::script::copy::levelSlot(name))
    return std::string(name);
  std::optional<std::uint64_t> n = decimalArgument(name, 999);
  if (!n || *n < 1)
    return std::nullopt;
  return std::to_string(*n);
}

// The levels whose files are there under the root, as a user reads them: runs of numbers
// joined ("t1-t3, 1-80, 82"); empty when there are none.
std::string levelsShown(const runtime::AssetRoot& root) {
  std::vector<std::pair<std::string, std::string>> runs;  // first and last name of each run
  std::string lead;
  int last = -2;
  for (const arpg::script::copy::LevelSlot& slot : arpg::script::copy::levelSlots(root)) {
    // A name is a lead ("t" or none) and a number; a run goes on while both follow on.
    std::size_t digit = slot.name.find_first_of("0123456789");
    std::string thisLead = slot.name.substr(0, digit);
    int number = digit == std::string::npos ? -1 : std::stoi(slot.name.substr(digit));
    if (!runs.empty() && thisLead == lead && number == last + 1)
      runs.back().second = slot.name;
    else
      runs.emplace_back(slot.name, slot.name);
    lead = thisLead;
    last = number;
  }
  std::string shown;
  for (const auto& [first, end] : runs) {
    if (!shown.empty())
      shown += ", ";
    shown += first == end ? first : first + "-" + end;
  }
  return shown;
}

// The line for an asset folder without a single level: most likely ARPG_ASSET_ROOT names the
// wrong folder.
int noLevels(Io& io) {
  io.err << "arpg: the asset folder " << shownArgument(assetRoot().string())
         << " has no levels (it is ARPG_ASSET_ROOT, or the assets of the build; its levels/ "
            "holds none)\n";
  return 1;
}

std::string ms(double t) {
  return arpg::runtime::formatNumber(t) + " ms";
}

int play(Io& io, const std::string& argument, std::uint32_t seed, bool trace, bool heroAi,
         bool log) {
  std::optional<std::string> name = levelName(argument);
  std::optional<std::string> path;
  if (name && *name == "city") {
    path = "copy/city_1";
  } else {
    const arpg::script::copy::LevelSlot* slot =
        name ? arpg::script::copy::levelSlot(*name) : nullptr;
    runtime::AssetRoot root;
    root.set(assetRoot());
    if (!slot || !arpg::script::copy::levelFileExists(root, *slot)) {
      std::string shown = levelsShown(root);
      if (shown.empty())
        return noLevels(io);
      // A name that is no level at all and a level whose file is not there both list the
      // levels there are.
      io.err << "arpg: " << (name ? "no such level: " : "not a level: ") << shownArgument(argument)
             << " (the levels are " << shown << ", and city)\n";
      return 2;
    }
    // The file's own fault is the user's to mend, so it shows with or without the host log.
    if (std::optional<std::string> refused = arpg::script::copy::levelRefusal(root, *slot)) {
      io.err << "arpg: the level could not be loaded: " << *refused << "\n";
      return 1;
    }
    path = slot->modulePath;
  }

  arpg::sim::SessionOptions options;
  options.seed = seed;
  options.trace = trace;
  options.assetRoot = assetRoot();
  CommandLog commandLog(io.err, log);
  options.logSink = commandLog.sink();
  arpg::sim::Session session(script::allModules(), std::move(options));
  if (!startedOrSaid(session, io.err, commandLog))
    return 1;
  session.ai().driveHero(heroAi);
  auto& battle = session.battle();
  bool scene = *name == "city";
  bool ok = scene ? battle.startScene(*path) : battle.startLevel(*path);
  if (!ok) {
    io.err << "arpg: the level could not be loaded\n";
    return 1;
  }
  if (!scene)
    battle.autoPlay(kAutoLimitMs);

  if (trace) {
    for (const std::string& line : session.trace().lines())
      io.out << line << "\n";
  } else if (scene) {
    for (const auto& o : battle.objects()) {
      io.out << "npc " << o.index << " (" << o.type << ") at (" << arpg::runtime::formatNumber(o.x)
             << ", " << arpg::runtime::formatNumber(o.y) << ")\n";
    }
    for (const auto& t : battle.transits()) {
      io.out << "transit " << arpg::runtime::formatNumber(t.idx) << " to \"" << t.mapRes
             << "\" at (" << arpg::runtime::formatNumber(t.x) << ", "
             << arpg::runtime::formatNumber(t.y) << ")\n";
    }
  } else {
    for (const auto& e : battle.timeline())
      io.out << ms(e.ms) << ": " << e.text << "\n";
  }
  if (scene)
    return 0;
  if (battle.outcome() == Outcome::Running) {
    io.out << "result: unfinished at " << ms(battle.now()) << "\n";
    return 1;
  }
  io.out << "result: " << arpg::sim::outcomeName(battle.outcome()) << " at " << ms(battle.now())
         << "\n";
  return 0;
}

// Every level whose file is there, with its load path and its file; a file that fails its check
// is left out, with its one line on stderr, and makes the exit code 1.
int levels(Io& io) {
  runtime::AssetRoot root;
  root.set(assetRoot());
  if (levelsShown(root).empty())
    return noLevels(io);
  // The city is built by the layer itself: it has no file.
  io.out << "city\tcopy/city_1\t-\n";
  int code = 0;
  for (const arpg::script::copy::LevelSlot& slot : arpg::script::copy::levelSlots(root)) {
    std::optional<std::string> refused = arpg::script::copy::levelRefusal(root, slot);
    if (refused) {
      io.err << "log: " << *refused << "\n";
      code = 1;
      continue;
    }
    io.out << slot.name << "\t" << slot.modulePath << "\t"
           << arpg::script::copy::levelSourceFile(root, slot) << "\n";
  }
  return code;
}

}  // namespace

namespace {

int help(Io& io, std::string_view command) {
  bool any = false;
  for (const Usage& u : kUsages) {
    if (command.empty() || u.command == command) {
      io.out << (any ? "       " : "usage: ");
      // Continuation lines keep the column under the first.
      std::string_view text = u.text;
      for (std::size_t nl; (nl = text.find('\n')) != std::string_view::npos;) {
        io.out << text.substr(0, nl + 1);
        text.remove_prefix(nl + 1);
        if (!text.empty())
          io.out << "       ";
      }
      any = true;
    }
  }
  io.out << kEveryCommand;
  return 0;
}

int command(Io& io, const std::vector<std::string>& args, bool log) {
  std::ostream& out = io.out;
  std::ostream& err = io.err;
  if (args.empty())
    return bad(io, "no command; see arpg --help");
  if (isHelp(args[0]) || args[0] == "help") {
    if (args.size() > 1)
      return bad(io, "--help takes no arguments; arpg <command> --help for one command");
    return help(io, {});
  }
  if (args[0] == "--version") {
    if (args.size() != 1)
      return bad(io, "--version takes no arguments");
    io.out << "arpg " << ARPG_VERSION << "\n";
    return 0;
  }
  bool known = false;
  for (const Usage& u : kUsages)
    known = known || u.command == args[0];
  if (!known)
    return bad(io, "unknown command", args[0]);
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (isHelp(args[i]))
      return help(io, args[0]);
  }
  if (args[0] == "levels") {
    if (args.size() != 1)
      return bad(io, "levels takes no arguments");
    return levels(io);
  }
  if (args[0] == "story")
    return storyCommand(args, out, err, log);
  if (args[0] == "ai")
    return aiCommand(args, out, err, log);
  if (args[0] == "ui-dump") {
    if (args.size() != 2)
      return bad(io, "ui-dump takes one layout file");
    return uiDumpCommand(args[1], out, err);
  }
  if (args[0] == "ui-run")
    return uiRunCommand(args, out, err, log);
  if (args[0] == "parse") {
    if (args.size() != 2)
      return bad(io, "parse takes one record text");
    return parseCommand(args[1], out, err);
  }
  if (args[0] == "table")
    return tableCommand({args.begin() + 1, args.end()}, out, err, log);
  // play
  std::optional<std::string> level;
  std::uint32_t seed = 1;
  bool trace = false;
  bool heroAi = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::optional<std::string> value;
    if (args[i] == "--trace") {
      trace = true;
    } else if (args[i] == "--hero-ai") {
      heroAi = true;
    } else if (optionWithValue(args, i, "--seed", value)) {
      if (!value)
        return bad(io, "--seed needs a number");
      std::optional<std::uint32_t> v = seedOf(*value);
      if (!v)
        return bad(io, "--seed needs a number from 0 to 4294967295", *value);
      seed = *v;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return bad(io, "unknown option", args[i]);
    } else if (level) {
      return bad(io, "one level at a time", args[i]);
    } else {
      level = args[i];
    }
  }
  if (!level)
    return bad(io, "play needs a level");
  if (*level == "all") {
    if (trace)
      return bad(io, "--trace plays one level, not all");
    if (heroAi)
      return bad(io, "--hero-ai plays one level, not all");
    runtime::AssetRoot root;
    root.set(assetRoot());
    if (levelsShown(root).empty())
      return noLevels(io);
    return playAllCommand(seed, out, err, log);
  }
  return play(io, *level, seed, trace, heroAi, log);
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Io io{out, err};
  // --log is every command's, wherever it stands.
  std::vector<std::string> rest;
  bool log = false;
  for (const std::string& a : args) {
    if (a == "--log")
      log = true;
    else
      rest.push_back(a);
  }
  int code = command(io, rest, log);
  // A full disk or a closed pipe must not pass for a whole output: a script that saves it would
  // keep a cut file.
  out.flush();
  if (!out) {
    err << "arpg: the output could not be written\n";
    return 1;
  }
  return code;
}

}  // namespace arpg::cli
