#include "cli.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout_loader.hpp"
#include "script/startup.hpp"
#include "script/utils/config_loader.hpp"
#include "support/linked_asset_root.hpp"

namespace arpg::cli {
namespace {

struct Outcome {
  int code;
  std::string out, err;
};

Outcome cli(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = run(args, out, err);
  return Outcome{code, out.str(), err.str()};
}

TEST(Cli, BadArgumentsGiveOneLineOnStderrAndExitTwo) {
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"fly"},
                                                       {"play"},
                                                       {"play", "0"},
                                                       {"play", "201"},
                                                       {"play", "2x"},
                                                       {"play", "2", "--seed"},
                                                       {"play", "2", "--seed", "-4"},
                                                       {"play", "2", "--seed", "12ab"},
                                                       {"play", "2", "3"},
                                                       {"play", "2", "--fast"},
                                                       {"levels", "all"},
                                                       {"parse"},
                                                       {"parse", "{id=1}", "{id=2}"},
                                                       {"story", "0"},
                                                       {"play", "2", "--seed", " 5"},
                                                       {"play", "2", "--seed", "+5"},
                                                       {"ui-dump", "/dev/zero"}};
  for (const auto& args : cases) {
    Outcome r = cli(args);
    std::string shown;
    for (const auto& a : args)
      shown += a + " ";
    EXPECT_EQ(r.code, 2) << shown;
    EXPECT_TRUE(r.out.empty()) << shown;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
  }
}

// The data tables as the error line of a wrong one lists them.
std::string dataTablesShown() {
  std::string shown;
  for (const auto& bound : script::utils::boundTables())
    shown += (shown.empty() ? "" : ", ") + std::string(bound->global());
  return shown;
}

// The levels of the source tree's assets, as the error line of a wrong one lists them.
constexpr std::string_view kLevelsThere = " (the levels are t1-t3, 1-200, and city)\n";

// Every error line says what is wrong with which argument, in words a user can act on.
TEST(Cli, ErrorLinesNameTheFault) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"play", "1000"}, "arpg: not a level: 1000" + std::string(kLevelsThere)},
      // A level is added by its file: a number no file gives is a level that is not there.
      {{"play", "999"}, "arpg: no such level: 999" + std::string(kLevelsThere)},
      {{"play", "t4"}, "arpg: not a level: t4" + std::string(kLevelsThere)},
      // Story 0 is the base that the stories build on: no story, like a missing level.
      {{"story", "0"}, "arpg: no such story: 0 (the stories: 102, 103)\n"},
      {{"story", "99999"}, "arpg: no such story: 99999 (the stories: 102, 103)\n"},
      {{"story", "1x"}, "arpg: not a story id: 1x\n"},
      {{"table", "festival_main", "+1"}, "arpg: a key is a whole number: +1\n"},
      {{"table", "festival_main", " 1"}, "arpg: a key is a whole number:  1\n"},
      {{"table", "nope"},
       "arpg: not a data table: nope (the data tables: " + dataTablesShown() + ")\n"},
  };
  for (const auto& [args, line] : cases) {
    Outcome r = cli(args);
    EXPECT_EQ(r.code, 2) << line;
    EXPECT_EQ(r.err, line);
    EXPECT_TRUE(r.out.empty()) << line;
  }
}

// A seed is decimal digits, nothing else: strtoul alone would take blanks and a sign.
TEST(Cli, ASeedIsDigitsOnlyAndInRange) {
  for (const char* seed : {" 5", "+5", "-0", "5 ", "0x5", "", "4294967296", "99999999999"}) {
    Outcome r = cli({"play", "2", "--seed", seed});
    EXPECT_EQ(r.code, 2) << '"' << seed << '"';
    EXPECT_EQ(r.err,
              "arpg: --seed needs a number from 0 to 4294967295: " + std::string(seed) + "\n");
  }
  Outcome top = cli({"play", "2", "--seed", "4294967295", "--trace"});
  EXPECT_EQ(top.code, 0) << top.err;
}

// An argument in an error line can neither break the line nor command the terminal, and a huge
// one is cut with a mark that says how long it was.
TEST(Cli, ErrorLinesEscapeControlBytesAndCutLongArguments) {
  const std::string huge(10 << 20, 'x');
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"fly\n\x1b[2J\t\r\x7f"}, "arpg: unknown command: fly\\n\\x1b[2J\\t\\r\\x7f\n"},
      {{"play", "2\n3"}, "arpg: not a level: 2\\n3" + std::string(kLevelsThere)},
      {{"story", "--\x07"}, "arpg: unknown option: --\\x07\n"},
      {{"play", huge},
       "arpg: not a level: " + std::string(200, 'x') + "... (10485760 bytes in all)" +
           std::string(kLevelsThere)},
      {{"table", huge},
       "arpg: not a data table: " + std::string(200, 'x') +
           "... (10485760 bytes in all) (the data tables: " + dataTablesShown() + ")\n"},
      {{"ui-dump", huge},
       "arpg: ui-dump: " + std::string(200, 'x') +
           "... (10485760 bytes in all): not a file name\n"},
      // A cut keeps whole UTF-8 characters: 67 three-byte ones are 201 bytes.
      {{"play",
        [] {
          std::string s;
          for (int i = 0; i < 67; ++i)
            s += "\xe5\x8b\x87";
          return s;
        }()},
       [] {
         std::string s = "arpg: not a level: ";
         for (int i = 0; i < 66; ++i)
           s += "\xe5\x8b\x87";
         return s + "... (201 bytes in all)" + std::string(kLevelsThere);
       }()},
  };
  for (const auto& [args, line] : cases) {
    Outcome r = cli(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, line);
  }
}

// The layout is read whole, so only a regular file up to the layout limit is taken: /dev/zero
// would fill the memory and a pipe would hang the command.
TEST(Cli, UiDumpReadsOnlyAnExistingRegularFileUpToTheLimit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("arpg_cli_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path pipe = dir / "pipe.ccbi";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path big = dir / "big.ccbi";
  std::ofstream(big).put('{');
  fs::resize_file(big, arpg::engine::kLayoutMaxBytes + 1);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/dev/zero", "not a regular file"},
      {pipe.string(), "not a regular file"},
      {dir.string(), "not a regular file"},
      {big.string(), "larger than 16777216 bytes"},
      {(dir / "missing.ccbi").string(), "no such file"},
      {"ui_ccbi/missing.ccbi", "no such file"},
  };
  for (const auto& [file, why] : cases) {
    Outcome r = cli({"ui-dump", file});
    EXPECT_EQ(r.code, 2) << file;
    EXPECT_EQ(r.err, "arpg: ui-dump: " + file + ": " + why + "\n");
    EXPECT_TRUE(r.out.empty()) << file;
  }
  fs::remove_all(dir);
  Outcome row = cli({"ui-dump", std::string(ARPG_TEST_FIXTURES) + "/ui_ccbi/row.ccbi"});
  EXPECT_EQ(row.code, 0) << row.err;
  EXPECT_EQ(row.out.rfind("Layer pos=(0,0) size=400x100\n", 0), 0u) << row.out;
}

TEST(Cli, PlayPrintsTheTimelineAndTheResult) {
  Outcome r = cli({"play", "2"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("0 ms: wave 1 starts\n", 0), 0u);
  EXPECT_NE(r.out.find(": wave 3 starts\n"), std::string::npos);
  EXPECT_NE(r.out.find("object 32 (400202)\nresult: win at "), std::string::npos);
}

// The sink used to be set after the session's start-up had run, so its lines never showed.
TEST(Cli, StartUpLogLinesReachStderrUnderLog) {
  for (std::vector<std::string> command :
       {std::vector<std::string>{"play", "2"}, std::vector<std::string>{"story", "102"}}) {
    for (bool trace : {false, true}) {
      std::vector<std::string> args = command;
      if (trace)
        args.push_back("--trace");
      args.push_back("--log");
      Outcome r = cli(args);
      EXPECT_EQ(r.code, 0);
      std::string expected = "log: " + std::string(script::kStartupLine) + "\n";
      EXPECT_NE(r.err.find(expected), std::string::npos)
          << command[0] << " trace " << trace << ":\n"
          << r.err;
      std::istringstream lines(r.err);
      for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.rfind("log: ", 0), 0u) << line;
      EXPECT_EQ(r.out.find("log: "), std::string::npos);
    }
  }
}

TEST(Cli, TraceEndsWithTheResultAndIsTheSameForTheSameSeed) {
  Outcome a = cli({"play", "2", "--trace", "--seed", "9"});
  Outcome b = cli({"play", "--seed", "9", "2", "--trace"});
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.out.rfind("> load(\"main\") = true\n> load(\"copy/copy_10021\") = true\n", 0), 0u);
  std::string last = a.out.substr(a.out.rfind('\n', a.out.size() - 2) + 1);
  EXPECT_EQ(last.rfind("result: win at ", 0), 0u);
}

// The archer's scene gives it an attack order every 3 s: in 10 s it obeys three of them.
TEST(Cli, AiRunsOneBehaviourInItsSceneTheSameWayForTheSameSeed) {
  Outcome a = cli({"ai", "101702", "--frames", "200", "--seed", "4"});
  Outcome b = cli({"ai", "101702", "--seed", "4", "--frames", "200"});
  EXPECT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out.find("> doInit_101702()\n"), std::string::npos);
  std::size_t attacks = 0;
  for (std::size_t at = a.out.find("aiAttackObj("); at != std::string::npos;
       at = a.out.find("aiAttackObj(", at + 1))
    ++attacks;
  EXPECT_EQ(attacks, 3u);
  EXPECT_NE(a.out.find("\nbubbles:\n"), std::string::npos);

  Outcome missing = cli({"ai", "99999", "--frames", "5"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no behaviour graph ai/99999.txt"), std::string::npos);
  EXPECT_EQ(cli({"ai"}).code, 2);
  EXPECT_EQ(cli({"ai", "2001", "--frames", "x"}).code, 2);
}

// What `arpg ai` printed: the calls without their indent, and the skill indices of the attacks.
struct AiScene {
  std::vector<std::string> calls;
  std::vector<std::string> bubbles;
  std::map<int, int> attacksBySkill;

  explicit AiScene(const std::string& out) {
    std::istringstream lines(out);
    bool inBubbles = false;
    for (std::string line; std::getline(lines, line);) {
      if (line == "bubbles:") {
        inBubbles = true;
      } else if (inBubbles) {
        bubbles.push_back(line.substr(line.find(": ") + 2));
      } else if (line.rfind("  ", 0) == 0) {
        calls.push_back(line.substr(2));
        const std::string attack = "aiAttackObj(0, ";
        if (calls.back().rfind(attack, 0) == 0)
          ++attacksBySkill[std::stoi(calls.back().substr(attack.size()))];
      }
    }
  }
  std::size_t count(const std::string& lead) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.rfind(lead, 0) == 0; }));
  }
  // Whether `next` comes right after `first` somewhere.
  bool follows(const std::string& first, const std::string& next) const {
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
      if (calls[i] == first && calls[i + 1].rfind(next, 0) == 0)
        return true;
    }
    return false;
  }
};

// Each behaviour of the game in `arpg ai`'s scene for 9.5 s: the object (with the skills 0, 1,
// 2, 3 and 9) 300 right of the player, hit at 2, 5 and 8 s, shows the decisions its design makes
// there, over several seeds.
TEST(Cli, AiShowsEachBehavioursDecisionsInItsScene) {
  const std::string taunt = "aiStoryTalk(0, 0, \"来来来，靠近点，让你看看我的宝贝!!!\")";
  const std::vector<std::string> tips1 = {
      "不好躲的机关！还是别靠走位了！找个合适的位置用闪躲规避！",
      "积蓄力量的时候，可以进行走位躲避攻击，蓄力完成，上去干他一下！",
      "努力挣钱给武器打孔镶嵌！我会变得更强！"};
  const std::vector<std::string> tips2 = {"被地刺环绕时不用慌！躲避技能即可逃离包围圈！",
                                          "往前走时，有时候竟然可以把飞盘甩在身后！好神奇！",
                                          "有的机器人一触即炸！当心！离那个远一点！"};
  const std::vector<std::string> tips3 = {
      "有某些机关具有实时跟踪，利用闪躲都无法躲避，只能硬抗！快点去破坏它！避免造成更多伤害！",
      "最大程度的躲避机关可以减少受到的伤害！", "看见那大脚没有！记得当心！"};
  enum class Kind { StandingGoblin, GoldenGoblin, Generic, Tips, Hero };
  struct Case {
    const char* id;
    Kind kind;
    const std::vector<std::string>* tips;
  } cases[] = {
      {"100101", Kind::StandingGoblin, nullptr},
      {"1002001", Kind::GoldenGoblin, nullptr},
      {"2001", Kind::Generic, nullptr},
      {"20011", Kind::Tips, &tips1},
      {"20012", Kind::Tips, &tips2},
      {"20013", Kind::Tips, &tips3},
      {"20032", Kind::Tips, &tips2},
      {"20033", Kind::Tips, &tips3},
      {"11", Kind::Hero, nullptr},
  };
  for (const Case& c : cases) {
    for (const char* seed : {"1", "2", "3"}) {
      Outcome r = cli({"ai", c.id, "--seed", seed, "--frames", "190"});
      ASSERT_EQ(r.code, 0) << c.id << ": " << r.err;
      AiScene scene(r.out);
      std::string what = std::string(c.id) + " seed " + seed;
      std::string hurt = "> onEvent_" + std::string(c.id) + "()";
      int attacks = 0;
      for (const auto& [skill, n] : scene.attacksBySkill) {
        attacks += n;
        EXPECT_TRUE(skill >= 0 && (skill <= 3 || skill == 9)) << what << ": " << skill;
      }
      switch (c.kind) {
        case Kind::StandingGoblin:
        case Kind::GoldenGoblin:
          // 300 away along x: it taunts once in ten ticks, never strikes and never comes near.
          EXPECT_EQ(scene.count(taunt), 1u) << what;
          EXPECT_EQ(attacks, 0) << what;
          // Only the golden goblin's hurt handler walks (toward its born point (0, 0)).
          EXPECT_EQ(scene.follows(hurt, "aiWander("), c.kind == Kind::GoldenGoblin) << what;
          if (c.kind == Kind::StandingGoblin) {
            EXPECT_EQ(scene.count("aiWander("), 0u) << what;
          }
          break;
        case Kind::Generic:
          // It walks into reach of a random skill and attacks; it says nothing.
          EXPECT_GE(attacks, 1) << what;
          EXPECT_TRUE(scene.bubbles.empty()) << what;
          break;
        case Kind::Tips:
          EXPECT_GE(attacks, 1) << what;
          ASSERT_FALSE(scene.bubbles.empty()) << what;
          for (const std::string& b : scene.bubbles) {
            bool ofItsSet = std::any_of(c.tips->begin(), c.tips->end(), [&](auto& t) {
              return b == "aiStoryTalk(0, 0, \"" + t + "\")";
            });
            EXPECT_TRUE(ofItsSet) << what << ": " << b;
          }
          break;
        case Kind::Hero:
          // One countdown is spent per think and reset to 10 s: within 9.5 s each of the skills
          // 3, 2 and 1 goes at most once, and the fallback 9 closes in the rest of the time.
          EXPECT_LE(scene.attacksBySkill[1], 1) << what;
          EXPECT_LE(scene.attacksBySkill[2], 1) << what;
          EXPECT_LE(scene.attacksBySkill[3], 1) << what;
          EXPECT_GE(scene.attacksBySkill[9], 1) << what;
          EXPECT_TRUE(scene.bubbles.empty()) << what;
          break;
      }
    }
  }
}

// The bosses whose approach strikes with skill 0 stand 300 from the player in the scene, beyond
// the reach of the scene object's skill 0 (160 x 50): the first such strike comes after a run.
TEST(Cli, ABossThatClosesInWithSkillZeroRunsIntoItsReachBeforeItStrikes) {
  int strikes = 0;
  for (const char* id :
       {"6001", "6002", "6003", "60051", "60052", "60053", "60054", "60055", "60056"}) {
    for (const char* seed : {"1", "2", "3"}) {
      Outcome r = cli({"ai", id, "--seed", seed, "--frames", "190"});
      ASSERT_EQ(r.code, 0) << id << ": " << r.err;
      AiScene scene(r.out);
      auto strike = std::find(scene.calls.begin(), scene.calls.end(), "aiAttackObj(0, 0)");
      if (strike == scene.calls.end())
        continue;
      ++strikes;
      bool ranBefore = std::any_of(scene.calls.begin(), strike, [](const std::string& c) {
        return c.rfind("aiWander(", 0) == 0 && c.find(", 2)") != std::string::npos;
      });
      EXPECT_TRUE(ranBefore) << id << " seed " << seed;
    }
  }
  EXPECT_GE(strikes, 9);
}

// Under --hero-ai the player runs behaviour 11: its object is bound under the player's index,
// its attacks are what kill (level 2 needs two blows of 100 for each of its eight ordinary
// monsters and twelve for its boss of 1200), and the level is still won. Without the option
// the player runs no behaviour.
TEST(Cli, HeroAiPlaysThePlayerByTheHerosAutoPlay) {
  Outcome a = cli({"play", "2", "--hero-ai", "--trace", "--seed", "3"});
  Outcome b = cli({"play", "2", "--seed", "3", "--trace", "--hero-ai"});
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out.find("> load(\"ai_obj/ai_11\") = true\n> aiLazyInit(1000000)\n> doInit_11()\n"),
            std::string::npos);
  std::string last = a.out.substr(a.out.rfind('\n', a.out.size() - 2) + 1);
  EXPECT_EQ(last.rfind("result: win at ", 0), 0u);
  std::size_t heroAttacks = 0;
  std::string callback;
  std::istringstream lines(a.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("> ", 0) == 0 && line.rfind("> aiLazyInit(", 0) != 0)
      callback = line;
    else if (line.rfind("aiAttackObj(", 0) == 0 && callback == "> doThink_11()")
      ++heroAttacks;
  }
  EXPECT_GE(heroAttacks, 8u * 2 + 12);

  Outcome timeline = cli({"play", "2", "--hero-ai"});
  EXPECT_EQ(timeline.code, 0) << timeline.err;
  EXPECT_NE(timeline.out.find("\nresult: win at "), std::string::npos);
  Outcome plain = cli({"play", "2", "--trace", "--seed", "3"});
  EXPECT_EQ(plain.out.find("doInit_11"), std::string::npos);
  EXPECT_EQ(cli({"play", "all", "--hero-ai"}).code, 2);
}

// Tutorial 3's volley callback sends its "copy"/"atk" orders on the bus while the guard lives;
// the twelve traps it names run the archer behaviour, and each fires once at its next think.
// The level's other monsters run behaviours of their own meanwhile; only the archers' attacks
// count.
TEST(Cli, TutorialThreesFirstVolleyMakesEachOfItsTwelveTrapsFireOnce) {
  Outcome r = cli({"play", "t3", "--trace", "--seed", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::size_t volley = r.out.find("> _skill()\nisObjAlive(1) = true\n");
  ASSERT_NE(volley, std::string::npos);
  std::size_t next = r.out.find("> _skill()", volley + 1);
  // Archers' attacks before the volley, in it (up to the next one), per object index.
  std::size_t before = 0;
  std::map<std::string, int> fired;
  std::string bound, callback;
  std::istringstream lines(r.out);
  std::size_t at = 0;
  for (std::string line; std::getline(lines, line); at += line.size() + 1) {
    if (line.rfind("> aiLazyInit(", 0) == 0)
      bound = line;
    else if (line.rfind("> ", 0) == 0)
      callback = line;
    else if (line.rfind("aiAttackObj(", 0) == 0 && callback == "> doThink_101702()") {
      if (at < volley)
        ++before;
      else if (at < next)
        ++fired[bound];
    }
  }
  EXPECT_EQ(before, 0u);
  EXPECT_EQ(fired.size(), 12u);
  for (const auto& [object, attacks] : fired)
    EXPECT_EQ(attacks, 1) << object;
}

// Each line of play all is the result that playing the level alone with that seed gives.
TEST(Cli, PlayAllPlaysEveryLevelOneLineEachAsPlayingItAloneDoes) {
  // One seed other than the default: the test run plays all levels over seeds 1-3 besides.
  for (std::string seed : {"6"}) {
    Outcome all = cli({"play", "all", "--seed", seed});
    EXPECT_EQ(all.code, 0) << all.err;
    std::istringstream lines(all.out);
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
      std::string name = line.substr(0, line.find(' '));
      names.push_back(name);
      Outcome alone = cli({"play", name, "--seed", seed});
      std::string last = alone.out.substr(alone.out.rfind("result: ") + 8);
      std::string result = line.substr(name.size() + 1, line.find(" ms, ") + 3 - name.size() - 1);
      EXPECT_EQ(result + "\n", last) << line;
      EXPECT_NE(line.find(" kills, "), std::string::npos) << line;
      EXPECT_EQ(line.substr(line.size() - 7), " spawns") << line;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "2"), names.end()) << all.out;
  }
  Outcome traced = cli({"play", "all", "--trace"});
  EXPECT_EQ(traced.code, 2);
  EXPECT_EQ(traced.err, "arpg: --trace plays one level, not all\n");
}

TEST(Cli, CityAndLevelsAndHelp) {
  Outcome city = cli({"play", "city"});
  EXPECT_EQ(city.code, 0);
  EXPECT_NE(city.out.find("npc 10009 (10004) at (1330, 245)\n"), std::string::npos);
  EXPECT_NE(city.out.find("transit 1 to \"\" at (3100, 180)\n"), std::string::npos);
  Outcome levels = cli({"levels"});
  EXPECT_NE(levels.out.find("2\tcopy/copy_10021\tlevels/2.txt\n"), std::string::npos);
  // The city is built by the layer: its file is "-", and every line has the three fields.
  EXPECT_EQ(levels.out.rfind("city\tcopy/city_1\t-\n", 0), 0u) << levels.out;
  std::istringstream lines(levels.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
  EXPECT_EQ(cli({"--help"}).code, 0);
}

TEST(Cli, VersionIsTheLayersOwn) {
  Outcome version = cli({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "arpg " ARPG_PROJECT_VERSION "\n");
  EXPECT_TRUE(version.err.empty()) << version.err;
  EXPECT_NE(cli({"--help"}).out.find("arpg --version"), std::string::npos);
  Outcome extra = cli({"--version", "2"});
  EXPECT_EQ(extra.code, 2);
  EXPECT_EQ(extra.err, "arpg: --version takes no arguments\n");
}

TEST(Cli, ParsePrintsTheRecordAsTheLayerReadsIt) {
  Outcome r = cli({"parse",
                   "{id=10,rank=3,title2=\"0.0\",itemid=440062201,"
                   "list={{rank=1,name=\"\xe5\x8b\x87 \\\"x\\\"\"},{rank=2,name='b'}}}"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\n"
            "    [\"id\"] = 10,\n"
            "    [\"rank\"] = 3,\n"
            "    [\"title2\"] = \"0.0\",\n"
            "    [\"itemid\"] = 440062201,\n"
            "    [\"list\"] = {\n"
            "        [1] = {\n"
            "            [\"rank\"] = 1,\n"
            "            [\"name\"] = \"\xe5\x8b\x87 \\\"x\\\"\",\n"
            "        },\n"
            "        [2] = {\n"
            "            [\"rank\"] = 2,\n"
            "            [\"name\"] = \"b\",\n"
            "        },\n"
            "    },\n"
            "}\n");
  EXPECT_TRUE(r.err.empty()) << r.err;
  Outcome empty = cli({"parse", " {} "});
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.out, "{\n}\n");
}

TEST(Cli, ParseWritesWholeNumbersOf15DigitsAndMoreInFull) {
  Outcome r = cli({"parse", "{a=1234567890123456,b=-9007199254740992,c=123456789012.25}"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\n"
            "    [\"a\"] = 1234567890123456,\n"
            "    [\"b\"] = -9007199254740992,\n"
            "    [\"c\"] = 123456789012.25,\n"
            "}\n");
}

// The host log keeps the last 100,000 lines or so; the dump of a record does not go through it.
TEST(Cli, ParsePrintsADumpOfMoreThanAHundredThousandLinesWhole) {
  constexpr int kItems = 150000;
  std::string text = "{";
  std::string want = "{\n";
  for (int i = 1; i <= kItems; ++i) {
    text += std::to_string(i) + ",";
    want += "    [" + std::to_string(i) + "] = " + std::to_string(i) + ",\n";
  }
  text += "}";
  want += "}\n";
  Outcome r = cli({"parse", text});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.out == want) << "printed " << std::count(r.out.begin(), r.out.end(), '\n')
                             << " lines of " << kItems + 2;
}

TEST(Cli, ParseOfNoRecordPrintsOneLineAndExitsOne) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{id=1,team=2 count=3}",
       "strTotabel: not a record literal: expected ',' or '}' after an item at byte 13\n"},
      {"{id=1};{id=2}", "strTotabel: not a record literal: text after the closing '}' at byte 6\n"},
      {"{f=os.exit(1)}",
       "strTotabel: not a record literal: a value must be a number, a quoted text or a braced "
       "record at byte 3\n"},
      {" \t", "no record: the text is blank\n"}};
  for (const auto& [text, line] : cases) {
    Outcome r = cli({"parse", text});
    EXPECT_EQ(r.code, 1) << text;
    EXPECT_EQ(r.err, line) << text;
    EXPECT_TRUE(r.out.empty()) << text;
  }
}

}  // namespace
}  // namespace arpg::cli

namespace arpg::cli {
namespace {

// Points the command line at another asset root for one test.
struct AssetRootFor {
  explicit AssetRootFor(const char* folder) {
    const char* was = std::getenv("ARPG_ASSET_ROOT");
    before = was ? was : "";
    ::setenv("ARPG_ASSET_ROOT", folder, 1);
  }
  ~AssetRootFor() { ::setenv("ARPG_ASSET_ROOT", before.c_str(), 1); }
  std::string before;
};

// A level whose file fails its check: play says so and exits 1, levels leaves it out with its
// line; a level with no file is no level.
TEST(Cli, ARefusedLevelFileIsNamedAndLeftOut) {
  test::LinkedAssetRoot assets;
  assets.linkFolder("levels", ARPG_TEST_FIXTURES "/levels");
  AssetRootFor fixtures(assets.root().c_str());
  const std::string line =
      "levels/1.txt: level.waves[1].ends: \"later\" is no wave end (kills, boss, alive, never)";
  // The file's fault is the user's to mend: it shows without --log too.
  Outcome play = cli({"play", "1"});
  EXPECT_EQ(play.code, 1);
  EXPECT_TRUE(play.out.empty());
  EXPECT_EQ(play.err, "arpg: the level could not be loaded: " + line + "\n");
  Outcome levels = cli({"levels"});
  EXPECT_EQ(levels.code, 1);
  EXPECT_EQ(levels.err, "log: " + line + "\n");
  EXPECT_EQ(levels.out.find("\tcopy/copy_10011\t"), std::string::npos);
  EXPECT_NE(levels.out.find("196\tcopy/copy_11961\tlevels/196.txt\n"), std::string::npos);
  // A level number whose file does not exist under the root is a bad argument, said in one line
  // that lists the levels there are.
  const std::string there = " (the levels are 1, 194-197, and city)\n";
  EXPECT_EQ(cli({"play", "2"}).err, "arpg: no such level: 2" + there);
  Outcome missing = cli({"play", "79"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(missing.out.empty());
  EXPECT_EQ(missing.err, "arpg: no such level: 79" + there);
}

// An empty asset folder is most likely a wrong ARPG_ASSET_ROOT: the commands say it has no
// levels instead of naming one level that is missing.
TEST(Cli, AnAssetFolderWithoutLevelsIsSaidSo) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("arpg_empty_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  AssetRootFor empty(dir.c_str());
  const std::string line = "arpg: the asset folder " + dir.string() +
                           " has no levels (it is ARPG_ASSET_ROOT, or the assets of the build; "
                           "its levels/ holds none)\n";
  for (std::vector<std::string> args :
       {std::vector<std::string>{"play", "2"}, std::vector<std::string>{"play", "999"},
        std::vector<std::string>{"play", "all"}, std::vector<std::string>{"levels"}}) {
    Outcome r = cli(args);
    EXPECT_EQ(r.code, 1) << args[0];
    EXPECT_EQ(r.err, line);
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  fs::remove_all(dir);
}

// Play all's summary is its last line on stderr; stdout keeps one line a level.
TEST(Cli, PlayAllEndsWithASummaryOnStderr) {
  test::LinkedAssetRoot assets;
  assets.linkFolder("levels", ARPG_TEST_FIXTURES "/levels");
  AssetRootFor fixtures(assets.root().c_str());
  Outcome r = cli({"play", "all"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5) << r.out;
  EXPECT_NE(r.out.find("1 not loaded\n"), std::string::npos) << r.out;
  const std::string lead = "play all: 5 levels, ";
  std::size_t at = r.err.rfind(lead);
  ASSERT_NE(at, std::string::npos) << r.err;
  std::string summary = r.err.substr(at);
  // The counts add up to the levels; the CPU time is a number of seconds.
  int won = -1, byTime = -1, failed = -1;
  double cpu = -1;
  ASSERT_EQ(std::sscanf(summary.c_str(),
                        "play all: 5 levels, %d won, %d ended by time, %d failed, %lf s of CPU "
                        "time\n",
                        &won, &byTime, &failed, &cpu),
            4)
      << summary;
  EXPECT_EQ(won + byTime + failed, 5) << summary;
  EXPECT_GE(failed, 1) << summary;
  EXPECT_GE(cpu, 0) << summary;
  EXPECT_EQ(summary.back(), '\n');
  EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 1) << summary;
}

// The host log is heard only when --log asks for it, wherever it stands; what the user's own
// input did wrong shows either way.
TEST(Cli, TheHostLogGoesToStderrOnlyUnderLog) {
  Outcome quiet = cli({"play", "2"});
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.err, "");
  const std::string startup = "log: " + std::string(script::kStartupLine) + "\n";
  for (std::vector<std::string> args : {std::vector<std::string>{"--log", "play", "2"},
                                        std::vector<std::string>{"play", "--log", "2"},
                                        std::vector<std::string>{"play", "2", "--log"}}) {
    Outcome r = cli(args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, quiet.out);
    EXPECT_NE(r.err.find(startup), std::string::npos) << r.err.substr(0, 200);
  }
  for (std::vector<std::string> args :
       {std::vector<std::string>{"story", "102"}, std::vector<std::string>{"table", "item_table"},
        std::vector<std::string>{"ai", "2001", "--frames", "5"},
        std::vector<std::string>{"ui-run",
                                 std::string(ARPG_TEST_ASSETS) + "/sessions/hub.session"}}) {
    Outcome r = cli(args);
    EXPECT_EQ(r.code, 0) << args[0] << r.err;
    EXPECT_EQ(r.err, "") << args[0];
    // The data tables load without a line; every command that starts the layer has its lines.
    if (args[0] == "table")
      continue;
    args.push_back("--log");
    EXPECT_NE(cli(args).err.find(startup), std::string::npos) << args[0];
  }
}

// A stream that takes nothing, as stdout on a full disk.
struct FullBuffer : std::streambuf {
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// A script that saves the output must not keep a cut file believing it whole.
TEST(Cli, AnOutputThatCannotBeWrittenIsOneLineAndExitOne) {
  const std::vector<std::vector<std::string>> cases = {
      {"--version"},      {"--help"},       {"levels"},
      {"parse", "{a=1}"}, {"story", "102"}, {"table", "item_table", "1000"}};
  for (const auto& args : cases) {
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(run(args, out, err), 1) << args[0];
    EXPECT_EQ(err.str(), "arpg: the output could not be written\n") << args[0];
  }
}

// A seed goes as "--seed N" or "--seed=N", and a number with leading zeros is its value.
TEST(Cli, SeedsAndLevelsReadAsTheirValue) {
  Outcome plain = cli({"play", "2", "--seed", "9", "--trace"});
  ASSERT_EQ(plain.code, 0);
  for (std::vector<std::string> args :
       {std::vector<std::string>{"play", "2", "--seed=9", "--trace"},
        std::vector<std::string>{"play", "2", "--seed", "0009", "--trace"},
        std::vector<std::string>{"play", "0002", "--seed=00000000009", "--trace"}}) {
    Outcome r = cli(args);
    EXPECT_EQ(r.code, 0) << args[1] << " " << args[2];
    EXPECT_TRUE(r.out == plain.out) << args[1] << " " << args[2];
  }
  Outcome ai = cli({"ai", "2001", "--seed", "4", "--frames", "20"});
  Outcome aiEquals = cli({"ai", "02001", "--seed=04", "--frames=020"});
  EXPECT_EQ(ai.code, 0);
  EXPECT_EQ(ai.out, aiEquals.out);
  EXPECT_EQ(cli({"play", "2", "--seed="}).err,
            "arpg: --seed needs a number from 0 to 4294967295: \n");
  EXPECT_EQ(cli({"play", "2", "--seed=x"}).code, 2);
  EXPECT_EQ(cli({"play", "0000"}).err, "arpg: not a level: 0000" + std::string(kLevelsThere));
  // Level 201 is a level that a file would add: with none there, it is not there.
  EXPECT_EQ(cli({"play", "0201"}).err, "arpg: no such level: 0201" + std::string(kLevelsThere));
  EXPECT_EQ(cli({"play", "01000"}).err, "arpg: not a level: 01000" + std::string(kLevelsThere));
}

// `arpg <command> --help` prints that command's part of the usage.
TEST(Cli, EachCommandHasItsHelp) {
  for (const char* command :
       {"play", "levels", "story", "ai", "table", "parse", "ui-dump", "ui-run"}) {
    Outcome r = cli({command, "--help"});
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_EQ(r.out.rfind("usage: arpg " + std::string(command) + " ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--log"), std::string::npos) << r.out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("arpg ") != std::string::npos) {
        EXPECT_NE(line.find("arpg " + std::string(command) + " "), std::string::npos) << line;
      }
    }
    EXPECT_TRUE(r.err.empty());
  }
  EXPECT_NE(cli({"play", "2", "--help"}).out.find("arpg play all"), std::string::npos);
  EXPECT_EQ(cli({"fly", "--help"}).code, 2);
}

// A wrong id names the ones there are; every error goes to stderr.
TEST(Cli, AWrongIdListsTheValidOnes) {
  Outcome row = cli({"table", "item_table", "7"});
  EXPECT_EQ(row.code, 1);
  EXPECT_TRUE(row.out.empty());
  EXPECT_EQ(row.err.rfind("arpg: item_table has no row 7 (keys ", 0), 0u) << row.err;
  EXPECT_NE(row.err.find(" rows)\n"), std::string::npos) << row.err;
  Outcome ai = cli({"ai", "99999"});
  EXPECT_EQ(ai.code, 1);
  EXPECT_EQ(ai.err.rfind("arpg: no behaviour graph ai/99999.txt (the behaviours: ", 0), 0u)
      << ai.err;
  EXPECT_NE(ai.err.find(" 2001, "), std::string::npos) << ai.err;
  EXPECT_EQ(std::count(ai.err.begin(), ai.err.end(), '\n'), 1) << ai.err;
}

// A layout read alone names its controller in the dump; no window registered it, which is no
// fault of the file.
TEST(Cli, UiDumpOfEveryLayoutSaysNothingOnStderr) {
  std::size_t dumped = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ARPG_TEST_ASSETS) / "ui_ccbi")) {
    if (entry.path().extension() != ".ccbi")
      continue;
    Outcome r = cli({"ui-dump", entry.path().string()});
    EXPECT_EQ(r.code, 0) << entry.path();
    EXPECT_EQ(r.err, "") << entry.path();
    ++dumped;
  }
  EXPECT_GE(dumped, 30u);
}

// A start-up that stops (a data table that cannot be read) leaves no sound state to play in:
// every command that plays says so in one line after the start-up's own lines, plays nothing and
// exits 1.
TEST(Cli, ACommandWhoseStartUpFailedSaysSoAndExitsOne) {
  test::BrokenTableRoot broken;
  AssetRootFor root(broken.root().c_str());
  const std::string said =
      "arpg: the start-up of the layer failed (its log lines above say where); nothing is "
      "played\n";
  const std::string session = std::string(ARPG_TEST_ASSETS) + "/sessions/hub.session";
  for (std::vector<std::string> args : {std::vector<std::string>{"play", "2"},
                                        {"play", "2", "--trace"},
                                        {"play", "city"},
                                        {"play", "all"},
                                        {"ai", "20011"},
                                        {"story", "102"},
                                        {"ui-run", session}}) {
    Outcome r = cli(args);
    std::string command = args[0] + " " + args[1];
    EXPECT_EQ(r.code, 1) << command;
    EXPECT_TRUE(r.out.empty()) << command << ":\n" << r.out;
    ASSERT_GE(r.err.size(), said.size()) << command;
    EXPECT_EQ(r.err.substr(r.err.size() - said.size()), said) << command << ":\n" << r.err;
    EXPECT_NE(r.err.find("log: config/week_data.records: not a record list"), std::string::npos)
        << command << ":\n"
        << r.err;
  }
}

}  // namespace
}  // namespace arpg::cli
