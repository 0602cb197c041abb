#include "cli.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "script/startup.hpp"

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
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"fly"},
      {"play"},
      {"play", "0"},
      {"play", "201"},
      {"play", "2x"},
      {"play", "199"},  // a level number whose module does not exist
      {"play", "2", "--seed"},
      {"play", "2", "--seed", "-4"},
      {"play", "2", "--seed", "12ab"},
      {"play", "2", "3"},
      {"play", "2", "--fast"},
      {"levels", "all"},
      {"parse"},
      {"parse", "{id=1}", "{id=2}"}};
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

TEST(Cli, PlayPrintsTheTimelineAndTheResult) {
  Outcome r = cli({"play", "2"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("0 ms: wave 1 starts\n", 0), 0u);
  EXPECT_NE(r.out.find(": wave 3 starts\n"), std::string::npos);
  EXPECT_NE(r.out.find("object 32 (400202)\nresult: win at "), std::string::npos);
}

// The sink used to be set after the session's start-up had run, so its lines never showed.
TEST(Cli, PlayStartUpLogLinesReachStderr) {
  for (bool trace : {false, true}) {
    std::vector<std::string> args = {"play", "2"};
    if (trace)
      args.push_back("--trace");
    Outcome r = cli(args);
    EXPECT_EQ(r.code, 0);
    std::string expected = "log: " + std::string(script::kStartupLine) + "\n";
    EXPECT_NE(r.err.find(expected), std::string::npos) << "trace " << trace << ":\n" << r.err;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
      EXPECT_EQ(line.rfind("log: ", 0), 0u) << line;
    EXPECT_EQ(r.out.find("log: "), std::string::npos);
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

TEST(Cli, CityAndLevelsAndHelp) {
  Outcome city = cli({"play", "city"});
  EXPECT_EQ(city.code, 0);
  EXPECT_NE(city.out.find("npc 10009 (10004) at (1330, 245)\n"), std::string::npos);
  EXPECT_NE(city.out.find("transit 1 to \"\" at (3100, 180)\n"), std::string::npos);
  Outcome levels = cli({"levels"});
  EXPECT_NE(levels.out.find("2\tcopy/copy_10021\n"), std::string::npos);
  EXPECT_NE(levels.out.find("city\tcopy/city_1\n"), std::string::npos);
  EXPECT_EQ(cli({"--help"}).code, 0);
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
    EXPECT_EQ(r.out, line) << text;
    EXPECT_TRUE(r.err.empty()) << text;
  }
}

}  // namespace
}  // namespace arpg::cli
