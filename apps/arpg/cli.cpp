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

const char* kUsage =
    "usage: arpg play <level|city> [--seed N] [--trace] [--hero-ai]\n"
    "                                                     play a level (1-200, t1-t3) in the "
    "stand-in host\n"
    "       arpg play all [--seed N]                      play every level to its result\n"
    "       arpg levels                                   the levels, their load paths and files\n"
    "       arpg story <id> [--trace]                     play a story in the stand-in player\n"
    "       arpg ai <id> [--seed N] [--frames N] [--trace] one object of a behaviour in a small "
    "scene\n"
    "       arpg table <global> [key]                     a data table's size, or one row\n"
    "       arpg parse '<literal>'                        read one server record text\n"
    "       arpg ui-dump <layout file>                    print the node tree of a layout\n"
    "       arpg ui-run <session file> [--trace]          play a scripted UI session\n"
    "       arpg --version                                the version of the layer\n"
    "       arpg --help                                   this text\n";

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

// A seed as the command line takes it: decimal digits only (no sign, no blanks), in range.
std::optional<std::uint32_t> seedOf(std::string_view s) {
  if (s.empty() || s.size() > 10)
    return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (v > 0xffffffffu)
    return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

// The level a name on the command line means: "city", a tutorial "t1" to "t3", or a number.
std::optional<std::string> levelName(std::string_view name) {
  if (name == "city" || arpg::script::copy::levelSlot(name))
    return std::string(name);
  // A number written with leading zeros names the same level.
  if (name.empty() || name.size() > 3)
    return std::nullopt;
  int n = 0;
  for (char c : name) {
    if (c < '0' || c > '9')
      return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 200)
    return std::nullopt;
  return std::to_string(n);
}

std::string ms(double t) {
  return arpg::runtime::formatNumber(t) + " ms";
}

int play(Io& io, const std::string& argument, std::uint32_t seed, bool trace, bool heroAi) {
  std::optional<std::string> name = levelName(argument);
  if (!name)
    return bad(io, "not a level", argument);
  std::optional<std::string> path;
  if (*name == "city") {
    path = "copy/city_1";
  } else {
    const arpg::script::copy::LevelSlot* slot = arpg::script::copy::levelSlot(*name);
    runtime::AssetRoot root;
    root.set(assetRoot());
    if (!slot || !arpg::script::copy::levelFileExists(root, *slot))
      return bad(io, "no such level", argument);
    path = slot->modulePath;
  }

  arpg::sim::SessionOptions options;
  options.seed = seed;
  options.trace = trace;
  options.assetRoot = assetRoot();
  options.logSink = [&io](std::string_view line) { io.err << "log: " << line << "\n"; };
  arpg::sim::Session session(script::allModules(), std::move(options));
  if (!startedOrSaid(session, io.err))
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
  io.out << "city\tcopy/city_1\n";
  runtime::AssetRoot root;
  root.set(assetRoot());
  int code = 0;
  for (const arpg::script::copy::LevelSlot& slot : arpg::script::copy::levelSlots()) {
    if (!arpg::script::copy::levelFileExists(root, slot))
      continue;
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

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Io io{out, err};
  if (args.empty())
    return bad(io, "no command; see arpg --help");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    io.out << kUsage;
    return 0;
  }
  if (args[0] == "--version") {
    if (args.size() != 1)
      return bad(io, "--version takes no arguments");
    io.out << "arpg " << ARPG_VERSION << "\n";
    return 0;
  }
  if (args[0] == "levels") {
    if (args.size() != 1)
      return bad(io, "levels takes no arguments");
    return levels(io);
  }
  if (args[0] == "story")
    return storyCommand(args, out, err);
  if (args[0] == "ai")
    return aiCommand(args, out, err);
  if (args[0] == "ui-dump") {
    if (args.size() != 2)
      return bad(io, "ui-dump takes one layout file");
    return uiDumpCommand(args[1], out, err);
  }
  if (args[0] == "ui-run")
    return uiRunCommand(args, out, err);
  if (args[0] == "parse") {
    if (args.size() != 2)
      return bad(io, "parse takes one record text");
    return parseCommand(args[1], out);
  }
  if (args[0] == "table")
    return tableCommand({args.begin() + 1, args.end()}, out, err);
  if (args[0] == "play") {
    std::optional<std::string> level;
    std::uint32_t seed = 1;
    bool trace = false;
    bool heroAi = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--trace") {
        trace = true;
      } else if (args[i] == "--hero-ai") {
        heroAi = true;
      } else if (args[i] == "--seed") {
        if (i + 1 >= args.size())
          return bad(io, "--seed needs a number");
        const std::string& s = args[++i];
        std::optional<std::uint32_t> v = seedOf(s);
        if (!v)
          return bad(io, "--seed needs a number from 0 to 4294967295", s);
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
      return playAllCommand(seed, out, err);
    }
    return play(io, *level, seed, trace, heroAi);
  }
  return bad(io, "unknown command", args[0]);
}

}  // namespace arpg::cli
