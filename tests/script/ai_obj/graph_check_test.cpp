// A graph that breaks the form is not registered, and one line says which file, node and why.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "fake_obj_host.hpp"
#include "graph_dir.hpp"

namespace arpg::script::ai_obj {
namespace {

// Faulty behaviour graphs are built as text, written to a temporary graph directory and loaded
// through the normal state, and the log is then compared with the exact refusal expected. This
// function makes one node; graphText wraps the nodes and extra rows into a graph, and loadAndLog
// loads it and keeps the refusal lines. The table covers faults inside a graph, while the single
// tests after it cover the base rows, ids, duplicate files, unreadable text and absent files. A
// link of -1 leads nowhere. Parameters are pasted in as they are, so text values must bring their
// own quotes.
std::string node(int id, std::string_view command, std::string_view params, int link1 = -1,
                 int link2 = -1) {
  return "{ id = " + std::to_string(id) + ", command = \"" + std::string(command) +
         "\", parameters = { " + std::string(params) + " }, link1 = " + std::to_string(link1) +
         ", link2 = " + std::to_string(link2) + " },\n";
}

// A graph needs exactly one toThink, so most cases start from this valid one and add a single
// faulty node. That node is then the second item, which is why messages about its raw fields say
// graph.items[2].
const std::string kThink = node(1, "toThink", "");

// One faulty graph and the message it must produce. The loader's prefix and the closing words
// about the behaviour not being registered are added by the test, so line holds just the part
// between them.
struct Case {
  // Also serves as the test's name, so it must be unique and made of letters and digits.
  const char* what;
  // Extra property rows for the graph; empty where the fault lies in the nodes.
  std::string rows;
  std::string nodes;
  std::string line;  // after "ai/901.txt: "
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

struct GraphCheckTest : ::testing::TestWithParam<Case> {};

// Loads the behaviour from the given directory and returns its refusal lines in log order. It also
// checks on the way that neither doInit nor doThink exists, so a graph that logs a fault but still
// registers a function fails.
std::vector<std::string> loadAndLog(testing::GraphDir& dir, int id) {
  testing::AiStateFixture fx(dir.root().c_str());
  fx.state.load("ai_obj/ai_" + std::to_string(id));
  EXPECT_FALSE(fx.state.hasFunction("doInit_" + std::to_string(id)));
  EXPECT_FALSE(fx.state.hasFunction("doThink_" + std::to_string(id)));
  std::vector<std::string> out;
  for (const std::string& line : fx.state.log().lines()) {
    // Other log output is skipped, so the callers can demand an exact list without depending on
    // unrelated lines.
    if (line.rfind("ai", 0) == 0 && line.find("is not registered") != std::string::npos)
      out.push_back(line);
  }
  return out;
}

TEST_P(GraphCheckTest, IsRefusedWithOneLine) {
  const Case& c = GetParam();
  testing::GraphDir dir;
  dir.write("901.txt", testing::graphText(901, c.rows, c.nodes));
  // Comparing with a list of one element also fails when the same graph is reported twice or a
  // second fault is logged.
  EXPECT_EQ(loadAndLog(dir, 901), std::vector<std::string>{"ai/901.txt: " + c.line +
                                                           "; behaviour 901 is not registered"});
}

// Each case isolates one fault, and the message must name the node at which it is found. In Loop
// the chain runs 1, 2, 3, 4 and back to 2, so node 2 is named and not the root. In
// ConditionAfterAMoveOnOnePathOnly node 5 is reached by 2, 4, 5 without a move and by 2, 3, 4, 5
// after stand; the one path with the move is enough to refuse it. A node without an id is named by
// its position instead.
INSTANTIATE_TEST_SUITE_P(
    Faults, GraphCheckTest,
    ::testing::Values(
        Case{"LinkToNoNode", "", node(1, "toThink", "", 40), "node 1: link1 names no node (40)"},
        Case{"ElseLinkToNoNode", "", kThink + node(2, "checkTarget", "", -1, 41),
             "node 2: link2 names no node (41)"},
        Case{"LinkToARoot", "", kThink + node(2, "fixEvent", "\"hurt\"", 1),
             "node 2: link1 leads to the root 1"},
        Case{"ActionWithAnElseLink", "", kThink + node(2, "attack", "", -1, 1),
             "node 2: attack has no link2; it must be -1"},
        Case{"Loop", "",
             node(1, "toThink", "", 2) + node(2, "lookAtTarget", "", 3) +
                 node(3, "checkTarget", "", 4, -1) + node(4, "attack", "", 2),
             "node 2: a chain comes back to this node"},
        Case{"SelfLoop", "", node(1, "toThink", "", 2) + node(2, "attack", "", 2),
             "node 2: a chain comes back to this node"},
        Case{"NoThink", "", node(2, "fixEvent", "\"hurt\""),
             "graph: no toThink; a graph has exactly one"},
        Case{"TwoThinks", "", kThink + node(2, "toThink", ""),
             "node 2: a second toThink; a graph has exactly one"},
        Case{"DuplicateNodeId", "", kThink + node(1, "attack", ""),
             "node 1: a second node with this id"},
        Case{"UnknownCommand", "", kThink + node(2, "fly", ""), "node 2: unknown command \"fly\""},
        Case{"TooManyParameters", "", kThink + node(2, "attack", "1"),
             "node 2: attack takes 0 parameters, not 1"},
        Case{"TooFewParameters", "", kThink + node(2, "moveTo", "1"),
             "node 2: moveTo takes 2 parameters, not 1"},
        Case{"UnknownPropertyInAnExpression", "",
             kThink + node(2, "setProperty", "\"skillID\", \"hp + 1\""),
             "node 2: setProperty parameter 2: expression \"hp + 1\": \"hp\" is neither a "
             "property nor a query"},
        Case{"UnknownPropertySet", "", kThink + node(2, "setProperty", "\"hp\", 1"),
             "node 2: setProperty parameter 1: no property \"hp\" in the record or the graph's "
             "rows"},
        Case{"BadExpression", "", kThink + node(2, "moveTo", "\"1 +\", 2"),
             "node 2: moveTo parameter 1: expression \"1 +\": a value is missing at the end"},
        Case{"UnknownOperator", "", kThink + node(2, "valueOfNumber", "1, \"<\", 2"),
             "node 2: valueOfNumber parameter 2: \"<\" is not an operator of valueOfNumber"},
        Case{"UnknownDistanceOperator", "", kThink + node(2, "checkPlayerDist", "\"x\", \"<=\", 2"),
             "node 2: checkPlayerDist parameter 2: \"<=\" is not an operator of checkPlayerDist"},
        Case{"UnknownAxis", "", kThink + node(2, "checkTargetDist", "\"z\", 180"),
             "node 2: checkTargetDist parameter 1: \"z\" is not one of its words"},
        Case{"DistanceBeforeAxis", "", kThink + node(2, "checkTargetDist", "180, \"x\""),
             "node 2: checkTargetDist parameter 1: 180 is not one of its words"},
        Case{"UnknownTargetRule", "", kThink + node(2, "setTarget", "\"nearest\""),
             "node 2: setTarget parameter 1: \"nearest\" is not one of its words"},
        Case{"FlagNotTrueOrFalse", "", kThink + node(2, "goBackBornPos", "0, 1"),
             "node 2: goBackBornPos parameter 2: 1 is not \"true\" or \"false\""},
        Case{"UnknownEventType", "", kThink + node(2, "fixEvent", "\"skill\""),
             "node 2: fixEvent parameter 1: \"skill\" is not one of its words"},
        Case{"TimerWithoutPeriod", "", kThink + node(2, "cEvent", "\"ai_tm\", 0"),
             "node 2: cEvent parameter 2: the period must be a number above 0"},
        Case{"CommandThatIsNoText", "", kThink + "{ id = 12, command = 5 },\n",
             "node 12: graph.items[2].command: is not a text"},
        Case{"ParameterThatIsATable", "", kThink + node(3, "moveTo", "{ 1 }, 2"),
             "node 3: graph.items[2].parameters[1]: is neither a number nor a text"},
        Case{"NodeWithoutAnId", "", kThink + "{ command = \"attack\" },\n",
             "graph.items[2].id: is missing"},
        Case{"ConditionAfterAMove", "",
             node(1, "toThink", "", 2) + node(2, "stand", "1", 3) + node(3, "checkTarget", "", 4) +
                 node(4, "attack", ""),
             "node 3: a condition after a move-starting action on its chain"},
        Case{"ConditionAfterAMoveOnOnePathOnly", "",
             node(1, "toThink", "", 2) + node(2, "checkTarget", "", 3, 4) +
                 node(3, "stand", "1", 4) + node(4, "lookAtTarget", "", 5) +
                 node(5, "getIsLeader", "", -1, -1),
             "node 5: a condition after a move-starting action on its chain"}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.what); });

// The base properties have a fixed order, and this graph starts with skillID where myID belongs.
// The text is written out by hand, as the fault lies in the rows themselves and not in an addition
// to them.
TEST(GraphFileTest, ABaseRowOutOfPlaceIsRefused) {
  testing::GraphDir dir;
  dir.write("902.txt",
            "{ id = 902, propertys = { { command = \"skillID\", value = 0 } }, items = { " +
                node(1, "toThink", "") + " } }");
  EXPECT_EQ(loadAndLog(dir, 902),
            std::vector<std::string>{"ai/902.txt: graph: propertys must begin with the 8 base "
                                     "properties myID, skillID, speed, speedScale, bornDir, "
                                     "bornX, bornY, targetID; behaviour 902 is not registered"});
}

// The number in the file name and the id inside must agree: 903.txt holding id 904 is refused, and
// the message gives both.
TEST(GraphFileTest, AnIdThatIsNotTheFilesNameIsRefused) {
  testing::GraphDir dir;
  dir.write("903.txt", testing::graphText(904, "", node(1, "toThink", "")));
  EXPECT_EQ(loadAndLog(dir, 903),
            std::vector<std::string>{"ai/903.txt: graph: its id 904 is not the AI id of its file "
                                     "name (903); behaviour 903 is not registered"});
}

// 0905 and 905 are the same number, so two file names can claim one id. The first file keeps it
// and its behaviour runs; the second is refused with a line naming both files.
TEST(GraphFileTest, ASecondFileOfOneIdIsRefusedAndTheFirstRuns) {
  testing::GraphDir dir;
  dir.write("0905.txt", testing::graphText(905, "", node(1, "toThink", "")));
  dir.write("905.txt", testing::graphText(905, "", node(1, "toThink", "")));
  testing::AiStateFixture fx(dir.root().c_str());
  fx.state.load("ai_obj/ai_905");
  // Proves that the refusal of the second file does not take away the behaviour registered from
  // the first.
  EXPECT_TRUE(fx.state.hasFunction("doThink_905"));
  const auto& lines = fx.state.log().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "ai/905.txt: refused: AI id 905 is already given by ai/0905.txt"),
            lines.end());
}

TEST(GraphFileTest, AFileThatIsNoRecordIsRefusedWithTheReadersLine) {
  testing::GraphDir dir;
  // Two braces are left open, so the text ends before the record is complete.
  dir.write("906.txt", "{ id = 906, items = { ");
  testing::AiStateFixture fx(dir.root().c_str());
  fx.state.load("ai_obj/ai_906");
  EXPECT_FALSE(fx.state.hasFunction("doInit_906"));
  const auto& lines = fx.state.log().lines();
  // Only the start and the end of the line are fixed here; the reader's own description in between
  // may change without breaking the test.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.rfind("ai/906.txt: not a record: ", 0) == 0 &&
                                  l.ends_with("; behaviour 906 is not registered");
                         }),
            lines.end());
}

// The directory is empty, and the same behaviour is loaded twice on purpose: the absence must be
// logged once, not once per load.
TEST(GraphFileTest, AMissingGraphIsOneLine) {
  testing::GraphDir dir;
  testing::AiStateFixture fx(dir.root().c_str());
  fx.state.load("ai_obj/ai_907");
  fx.state.load("ai_obj/ai_907");
  const auto& lines = fx.state.log().lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ai_obj/ai_907: no behaviour graph ai/907.txt"),
            1);
}

}  // namespace
}  // namespace arpg::script::ai_obj
