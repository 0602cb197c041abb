/*
 * Plays one behaviour graph in a scene registered as a script module and prints what the trace
 * records, frame by frame. The arguments are read first and the id is looked up among the graph
 * files, so a session is built only for an id that has one. The scene joins the registry before
 * the session exists, so its functions reach the session through a shared pointer that is filled
 * in afterwards. The frame loop deals the planned hits, advances the host one step and prints the
 * new trace lines; the speech bubbles gathered on the way come last.
 */
#include "ai_command.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "asset_root_setting.hpp"
#include "command_args.hpp"
#include "command_log.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "shown_text.hpp"
#include "sim/session.hpp"
#include "startup_check.hpp"

namespace arpg::cli {

namespace {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

// The scene: a map 2000 wide, the player standing at (600, 100), the object of the behaviour
// (index 1) at (900, 100) and one monster without a behaviour (index 2) at (1300, 100). The
// player hits the object at the times of kHits; a level order ("copy"/"atk", skill 0) names the
// object every kOrderSeconds.
constexpr int kSceneType = 990101;
constexpr int kOtherType = 990102;
constexpr double kObject = 1;
constexpr double kHits[] = {2000, 5000, 8000};
constexpr double kHitDamage = 20;
constexpr double kOrderSeconds = 3;
constexpr std::string_view kScene = "ai/scene";

int bad(std::ostream& err, std::string_view message) {
  err << "arpg: " << message << "\n";
  return 2;
}
int bad(std::ostream& err, std::string_view message, std::string_view argument) {
  err << "arpg: " << message << ": " << shownArgument(argument) << "\n";
  return 2;
}

// The AI ids that have a graph file under the asset root's ai/, in order.
std::vector<std::uint64_t> behaviourIds() {
  std::vector<std::uint64_t> ids;
  std::error_code ec;
  // With an error code the iterator starts at its end when the folder can't be opened, so a
  // missing ai/ gives an empty list, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(assetRoot() / "ai", ec)) {
    const std::filesystem::path& p = entry.path();
    if (p.extension() != ".txt")
      continue;
    if (std::optional<std::uint64_t> id = decimalArgument(p.stem().string(), 999999999))
      ids.push_back(*id);
  }
  // Directory order is unspecified, and aiCommand's binary search needs the ids ascending.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The session is taken as a reference to a pointer because the registry must be complete before
// the session is constructed from it. The functions read the pointer when they are called, so it
// must be set before the level starts and must outlive them.
void addScene(runtime::ModuleRegistry& registry, sim::Session*& session) {
  registry.add(std::string(kScene), [&session](State& s) {
    s.unload(kScene);
    s.define("loadConfig", [&session](State&, Args) -> ValueList {
      sim::BattleHost& b = session->battle();
      b.setTotalWave(1);
      b.setMapRange(1, 2000, 1, 320);
      b.setWaveRange(1, 1, 1, 2000);
      b.setPlayerPos(600, 100);
      return {};
    });
    s.define("newWaveEnemy", [&session](State& st, Args) -> ValueList {
      sim::BattleHost& b = session->battle();
      b.addMonster(kSceneType, kObject, 900, 100, 0);
      b.addMonster(kOtherType, 2, 1300, 100, 0);
      b.addEventCheck(1, 1, "sceneOrder", 0, kOrderSeconds * 1000);
      (void)st;
      return {};
    });
    s.define("sceneOrder", [](State& st, Args) -> ValueList {
      auto order = runtime::Table::make();
      order->set("skillIdx", 0);
      order->set("idx", kObject);
      st.call("dispatchEvent", {Value("copy"), Value("atk"), Value(order)});
      return {};
    });
    // Both results are constants, whatever has happened in the scene; the frame count bounds the
    // run in any case.
    s.define("checkWaveResult", [](State&, Args) -> ValueList { return Value(false); });
    s.define("checkBtResult", [](State&, Args) -> ValueList { return Value(0); });
  });
}

// Lines of the level's own plumbing, left out unless the whole trace is asked for.
bool plumbing(std::string_view line) {
  // The open bracket is part of each lead, so a function whose name merely begins the same way
  // still shows.
  for (std::string_view lead : {"> checkBtResult(", "> checkWaveResult(", "> aiLazyInit("}) {
    if (line.substr(0, lead.size()) == lead)
      return true;
  }
  return false;
}

}  // namespace

int aiCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool log) {
  std::optional<int> id;
  std::uint32_t seed = 1;
  std::uint64_t frames = 200;
  bool trace = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string> v;
    if (a == "--trace") {
      trace = true;
    } else if (optionWithValue(args, i, "--seed", v)) {
      if (!v)
        return bad(err, "--seed needs a number");
      std::optional<std::uint64_t> n = decimalArgument(*v, 0xffffffffu);
      if (!n)
        return bad(err, "--seed needs a number from 0 to 4294967295", *v);
      seed = static_cast<std::uint32_t>(*n);
    } else if (optionWithValue(args, i, "--frames", v)) {
      if (!v)
        return bad(err, "--frames needs a number");
      std::optional<std::uint64_t> n = decimalArgument(*v, 100000);
      if (!n || *n < 1)
        return bad(err, "--frames needs a number from 1 to 100000", *v);
      frames = *n;
    } else if (!a.empty() && a[0] == '-') {
      return bad(err, "unknown option", a);
    } else if (id) {
      return bad(err, "one behaviour at a time", a);
    } else if (std::optional<std::uint64_t> n = decimalArgument(a, 999999999); n && *n > 0) {
      // The bound of 999999999 fits a 32-bit int, so the cast loses nothing.
      id = static_cast<int>(*n);
    } else {
      return bad(err, "not an AI id", a);
    }
  }
  if (!id)
    return bad(err, "ai needs an AI id");
  std::vector<std::uint64_t> ids = behaviourIds();
  if (!std::binary_search(ids.begin(), ids.end(), static_cast<std::uint64_t>(*id))) {
    err << "arpg: no behaviour graph ai/" << *id << ".txt (the behaviours:";
    for (std::size_t k = 0; k < ids.size(); ++k)
      err << (k ? ", " : " ") << ids[k];
    err << ")\n";
    return 1;
  }

  runtime::ModuleRegistry registry = script::allModules();
  sim::Session* session = nullptr;
  addScene(registry, session);
  sim::SessionOptions options;
  options.seed = seed;
  // Tracing is on even without --trace because the whole output is made from trace lines; the
  // option only decides whether plumbing is shown.
  options.trace = true;
  options.assetRoot = assetRoot();
  // A graph that fails its check is the user's to mend: its lines show with or without --log.
  const std::string file = "ai/" + std::to_string(*id) + ".txt";
  std::vector<std::string> refusals;
  CommandLog commandLog(err, log);
  // The sink holds references to the log, the refusals and the file name, so all three are
  // declared before the session that uses it. Refusals are kept only without --log, since with it
  // the same lines have already been printed.
  options.logSink = [&commandLog, &refusals, &file, log](std::string_view line) {
    commandLog.hear(line);
    if (!log && line.find(file) != std::string_view::npos)
      refusals.emplace_back(line);
  };
  sim::Session owned(registry, std::move(options));
  // Must come before startLevel, whose scene functions go through this pointer.
  session = &owned;
  if (!startedOrSaid(owned, err, commandLog))
    return 1;
  // Assigned before the level starts, so the type has its behaviour by the time newWaveEnemy adds
  // the object.
  owned.ai().assignBehaviour(kSceneType, *id);
  std::string init = "doInit_" + std::to_string(*id);
  sim::BattleHost& battle = owned.battle();
  if (!battle.startLevel(kScene)) {
    err << "arpg: the scene could not be loaded\n";
    return 1;
  }
  std::size_t hit = 0;
  std::vector<std::pair<double, std::string>> bubbles;
  std::size_t shown = 0;
  // Prints the trace lines added since the last call; `shown` carries the position from one call
  // to the next. The time is written just before the first line that passes the filter, so a frame
  // with nothing to show prints nothing.
  auto flush = [&](double ms) {
    const std::vector<std::string>& lines = owned.trace().lines();
    bool header = false;
    for (; shown < lines.size(); ++shown) {
      const std::string& line = lines[shown];
      if (line.rfind("aiStoryTalk(", 0) == 0)
        bubbles.emplace_back(ms, line);
      if (!trace && plumbing(line))
        continue;
      if (!header) {
        out << runtime::formatNumber(ms) << " ms\n";
        header = true;
      }
      out << "  " << line << "\n";
    }
  };
  // Shows what starting the level traced, before any frame has run.
  flush(0);
  for (std::uint64_t f = 0; f < frames && battle.outcome() == sim::Outcome::Running; ++f) {
    // At most one hit falls in a frame: the one due at 2000 lands in the first frame that begins
    // at or after 2000 ms. Its trace lines are printed with those of the step that follows, under
    // the time after that step.
    if (hit < std::size(kHits) && battle.now() >= kHits[hit]) {
      battle.damage(kObject, kHitDamage);
      ++hit;
    }
    battle.advance(sim::BattleHost::kStepMs);
    flush(battle.now());
  }
  out << "bubbles:\n";
  for (const auto& [ms, line] : bubbles)
    out << "  " << runtime::formatNumber(ms) << " ms: " << line << "\n";
  // The init function's presence in the script state is the test that the graph was loaded, for
  // example doInit_12 for id 12. The output above is printed either way.
  if (!owned.state().hasFunction(init)) {
    for (const std::string& line : refusals)
      err << "arpg: " << line << "\n";
    err << "arpg: behaviour " << *id << " did not run (no " << init << ")\n";
    return 1;
  }
  return 0;
}

}  // namespace arpg::cli
