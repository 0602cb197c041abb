// arpg: plays levels of the layer in the stand-in host.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director.hpp"
#include "engine/tree_dump.hpp"
#include "runtime/format.hpp"
#include "script/copy/editor_level.hpp"
#include "script/modules.hpp"
#include "sim/session.hpp"

namespace {

using arpg::sim::Outcome;

// Half an hour in milliseconds, 1800000: the limit given to autoPlay. A level still running after
// it is reported as unfinished.
constexpr double kAutoLimitMs = 30 * 60 * 1000;

const char* kUsage =
    "usage: arpg play <level|city> [--seed N] [--trace]   play a level in the stand-in host\n"
    "       arpg levels                                   list the level modules\n"
    "       arpg ui-dump <layout file>                    print the node tree of a layout\n"
    "       arpg --help                                   this text\n";

// Answers the exit code for bad arguments, so a caller can print the message and return in one
// statement.
int bad(const std::string& message) {
  std::cerr << "arpg: " << message << "\n";
  return 2;
}

// Turns a level name into its module path, or nothing when the name is neither "city" nor a number
// from 1 to 200. Leading zeros are accepted within the three characters allowed, so "007" means 7;
// that length also keeps n at 999 or less, so it can't overflow.
std::optional<std::string> levelModule(std::string_view name) {
  if (name == "city") return std::string("copy/city_1");
  if (name.empty() || name.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 200) return std::nullopt;
  return arpg::script::copy::levelPath(n);
}

std::string ms(double t) { return arpg::runtime::formatNumber(t) + " ms"; }

int play(const std::string& name, std::uint32_t seed, bool trace) {
  std::optional<std::string> path = levelModule(name);
  if (!path) return bad("not a level: " + name);
  // A number in range may still have no module, so the registry is asked before a session is
  // built.
  if (!arpg::script::allModules().find(*path)) return bad("no such level: " + name);

  arpg::sim::Session session({seed, trace});
  session.state().log().setSink([](std::string_view line) { std::cerr << "log: " << line << "\n"; });
  auto& battle = session.battle();
  // The city is started as a scene and isn't auto-played. Its output is the objects and transits
  // placed in it, where a level's is its timeline.
  bool scene = name == "city";
  bool ok = scene ? battle.startScene(*path) : battle.startLevel(*path);
  if (!ok) {
    std::cerr << "arpg: the level could not be loaded\n";
    return 1;
  }
  if (!scene) battle.autoPlay(kAutoLimitMs);

  if (trace) {
    for (const std::string& line : session.trace().lines()) std::cout << line << "\n";
  } else if (scene) {
    for (const auto& o : battle.objects()) {
      std::cout << "npc " << o.index << " (" << o.type << ") at (" << arpg::runtime::formatNumber(o.x)
                << ", " << arpg::runtime::formatNumber(o.y) << ")\n";
    }
    for (const auto& t : battle.transits()) {
      std::cout << "transit " << arpg::runtime::formatNumber(t.idx) << " to \"" << t.mapRes
                << "\" at (" << arpg::runtime::formatNumber(t.x) << ", "
                << arpg::runtime::formatNumber(t.y) << ")\n";
    }
  } else {
    for (const auto& e : battle.timeline()) std::cout << ms(e.ms) << ": " << e.text << "\n";
  }
  // A scene was not played, so it has no result to report and the outcome is not looked at.
  if (scene) return 0;
  // Only an unfinished level gives exit code 1 here; any other outcome, whichever it is, gives 0.
  if (battle.outcome() == Outcome::Running) {
    std::cout << "result: unfinished at " << ms(battle.now()) << "\n";
    return 1;
  }
  std::cout << "result: " << arpg::sim::outcomeName(battle.outcome()) << " at " << ms(battle.now())
            << "\n";
  return 0;
}

int levels() {
  for (const std::string& path : arpg::script::allModules().paths()) {
    if (path == "copy/city_1") {
      std::cout << "city\t" << path << "\n";
    } else if (path.size() == 15 && path.rfind("copy/copy_1", 0) == 0 && path.back() == '1') {
      // The level number is the three characters after "copy/copy_1", with the closing '1' left
      // out: "copy/copy_10071" gives "007", printed as 7.
      std::cout << std::stoi(path.substr(11, 3)) << "\t" << path << "\n";
    }
  }
  return 0;
}

// A layout named as the windows name it (ui_ccbi/x.ccbi, under the assets) or any file.
int uiDump(const std::string& file) {
  arpg::engine::Director director;
  director.setDiagnostics([](const std::string& line) { std::cerr << "log: " << line << "\n"; });
  arpg::engine::LayoutLoader::Result r;
  // A file that opens under the given name wins; only when none does is the name left to the
  // layout loader to find.
  if (std::ifstream in(file, std::ios::binary); in) {
    std::stringstream text;
    text << in.rdbuf();
    r = director.layouts().loadText(text.str(), file, nullptr);
  } else {
    r = director.layouts().loadFile(file, nullptr);
  }
  // Without a root there is no tree to print; whatever the loader reported has gone to stderr
  // through the diagnostics set above.
  if (!r.root) return 1;
  if (!r.controller.empty()) std::cout << "controller " << r.controller << "\n";
  std::cout << arpg::engine::dumpTree(*r.root);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program name, so args[0] is the command.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return bad("no command; see arpg --help");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (args[0] == "levels") {
    if (args.size() != 1) return bad("levels takes no arguments");
    return levels();
  }
  if (args[0] == "ui-dump") {
    if (args.size() != 2) return bad("ui-dump takes one layout file");
    return uiDump(args[1]);
  }
  if (args[0] == "play") {
    std::optional<std::string> level;
    std::uint32_t seed = 1;
    bool trace = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--trace") {
        trace = true;
      } else if (args[i] == "--seed") {
        if (i + 1 >= args.size()) return bad("--seed needs a number");
        // Moves past the value too, so the loop doesn't take it for the level.
        const std::string& s = args[++i];
        char* end = nullptr;
        unsigned long v = std::strtoul(s.c_str(), &end, 10);
        // strtoul reads "12x" as 12 and stops at the x, hence the test of `end`; an empty word
        // would pass that test and has its own. It also accepts a leading minus by wrapping the
        // value round, so "-1" is refused by its first character. The upper bound matters where
        // unsigned long is 64 bits wide, and makes the cast below exact.
        if (s.empty() || *end != '\0' || s[0] == '-' || v > 0xffffffffUL) {
          return bad("--seed needs a number from 0 to 4294967295: " + s);
        }
        seed = static_cast<std::uint32_t>(v);
      } else if (!args[i].empty() && args[i][0] == '-') {
        return bad("unknown option: " + args[i]);
      } else if (level) {
        return bad("one level at a time: " + args[i]);
      } else {
        level = args[i];
      }
    }
    // Checked after the loop because options may stand before or after the level.
    if (!level) return bad("play needs a level");
    return play(*level, seed, trace);
  }
  return bad("unknown command: " + args[0]);
}
