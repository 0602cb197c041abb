// A variant file names a full graph as its base and lists only what differs: the loader expands it
// and checks the result as any graph, and a variant that does not fit its base is refused with one
// line that names the file and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/loader.hpp"
#include "fake_obj_host.hpp"
#include "graph_dir.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/ai_obj/graph_variant.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::Value;

// `params` goes between the braces as it stands, so a text parameter brings its own quotes and
// several parameters come in one string with commas. A link left out is written as -1, which leads
// to no node and ends the chain there, as at nodes 4, 5 and 7 of the base.
std::string node(int id, std::string_view command, std::string_view params, int link1 = -1,
                 int link2 = -1) {
  return "{ id = " + std::to_string(id) + ", command = \"" + std::string(command) +
         "\", parameters = { " + std::string(params) + " }, link1 = " + std::to_string(link1) +
         ", link2 = " + std::to_string(link2) + " },\n";
}

// The base, 901: a roll below `num1 + 40` attacks with skill 2, else it pauses 1 s; a hit clears.
const std::string kBaseRows =
    "{ command = \"num1\", value = 10 }, { command = \"num2\", value = 3 },\n";
// Two chains share the list: 1 to 5 hang from toThink, 6 and 7 from the hurt event. Node 4 is
// linked by node 3 alone, so a variant that drops 4 must also give node 3 another link1, or its
// expansion fails the graph checks.
const std::string kBaseNodes =
    node(1, "toThink", "", 2) + node(2, "random100", "\"num1 + 40\"", 3, 5) +
    node(3, "setProperty", "\"skillID\", 2", 4) + node(4, "attack", "") + node(5, "stand", "1") +
    node(6, "fixEvent", "\"hurt\"", 7) + node(7, "clearAction", "");

// `body` is pasted behind the two head fields, so each field in it ends with its own comma. An
// empty body still gives a well-formed variant, enough for the cases that turn on the ids alone.
std::string variantText(int id, int base, std::string_view body) {
  return "{ id = " + std::to_string(id) + ", variantOf = " + std::to_string(base) + ",\n" +
         std::string(body) + "}\n";
}

// What the hard variant of the tests changes: a row's value, a row's name (and the node that
// reads it), a node's parameters, a link, a dropped node and two added ones.
const std::string kHard = variantText(902, 901, R"(
  name = "hard",
  propertys = { { command = "num1", value = 30 }, { command = "num2", newName = "num3" } },
  items = {
    { id = 2, parameters = { "num1 + num3" } },
    { id = 3, parameters = { "skillID", 5 }, link1 = 8 },
  },
  dropItems = { 4 },
  addItems = {
    { id = 8, command = "lookAtTarget", link1 = 9 },
    { id = 9, command = "attack" },
  },
)");

// Parses the base from text in memory. Nothing is written to disk here, so the expansion can be
// tested apart from the loader's search for the base file.
GraphFile baseFile() {
  content::LoadedRecord<GraphFile> read = content::readRecordFile(
      testing::graphText(901, kBaseRows, kBaseNodes), "ai/901.txt", graphSchema());
  EXPECT_TRUE(read.row);
  return *read.row;
}

TEST(GraphVariantTest, ExpandsToTheBaseWithItsRowsAndNodesChangedDroppedAndAdded) {
  // The variant is read under its own schema, without its base at hand; the two first meet in
  // expandVariant.
  content::LoadedRecord<GraphVariantFile> variant =
      content::readRecordFile(kHard, "ai/902.txt", graphVariantSchema());
  // The streamed part is evaluated only when the assertion fails, so a good read never calls
  // front() on its lines.
  ASSERT_TRUE(variant.row) << variant.lines.front();
  Expansion out = expandVariant(baseFile(), "ai/901.txt", *variant.row);
  ASSERT_TRUE(out.graph) << out.fault;
  const GraphFile& g = *out.graph;
  EXPECT_EQ(g.id, 902);
  EXPECT_EQ(g.name, "hard");
  // graphText writes eight base rows first, so the graph's own rows start at index 8, each in the
  // place it has in the base.
  ASSERT_EQ(g.propertys.size(), 10u);
  EXPECT_EQ(g.propertys[8].command, "num1");
  EXPECT_EQ(g.propertys[8].value, 30);
  EXPECT_EQ(g.propertys[9].command, "num3");
  EXPECT_EQ(g.propertys[9].value, 3) << "a new name alone keeps the base's value";
  // The order is compared as well as the ids: dropping 4 leaves 1, 2, 3, 5, 6, 7 in the base's
  // order.
  std::vector<int> ids;
  for (const GraphNodeRow& n : g.items)
    ids.push_back(n.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9})) << "the added nodes come last";
  // Index 1 is node 2. A change replaces the parameter list whole: the base's "num1 + 40" is gone,
  // not joined by the new expression.
  EXPECT_EQ(g.items[1].parameters, content::PlainList{Value("num1 + num3")});
  EXPECT_EQ(g.items[1].link1, 3) << "fields a change leaves out are the base's";
  EXPECT_EQ(g.items[1].link2, 5);
  EXPECT_EQ(g.items[2].parameters, (content::PlainList{Value("skillID"), Value(5)}));
  EXPECT_EQ(g.items[2].link1, 8);
}

struct VariantScene : testing::AiStateFixture {
  // The string behind c_str() is a temporary that lives only until the base constructor returns.
  explicit VariantScene(const testing::GraphDir& dir)
      : testing::AiStateFixture(dir.root().c_str()) {}
  // Runs one think of graph `id` with `roll` as the only queued integer draw, and returns the host
  // calls of that think alone, since the list is emptied first. The clock moves before the think,
  // so no two thinks of a scene share a time.
  std::vector<std::string> thinkWithRoll(int id, double roll) {
    world.ints = {roll};
    testing::FakeObjHost& me = bind(1);
    me.calls.clear();
    world.now += 1000;
    state.call("doThink_" + std::to_string(id), {});
    return me.calls;
  }
};

TEST(GraphVariantTest, ALoadedVariantRunsItsOwnValuesAndTheBaseStillRunsItsOwn) {
  testing::GraphDir dir;
  dir.write("901.txt", testing::graphText(901, kBaseRows, kBaseNodes));
  dir.write("902.txt", kHard);
  VariantScene fx(dir);
  // The variant is loaded ahead of 901, so its expansion cannot lean on an earlier load of its
  // base.
  fx.state.load("ai_obj/ai_902");
  fx.state.load("ai_obj/ai_901");
  ASSERT_TRUE(fx.state.hasFunction("doThink_902"));
  ASSERT_TRUE(fx.state.hasFunction("doThink_901"));
  fx.bind(1).dir = 1;
  // Only 902 is initialised. The 901 cases below think on this same record, which holds the
  // variant's rows, and so num1 has to be set by hand for each case.
  fx.state.call("doInit_902", {});
  AiRecord& rec = *aiStore(fx.state).find(1);
  EXPECT_EQ(rec.propertys.own->get("num1").number(), 30);
  EXPECT_EQ(rec.propertys.own->get("num3").number(), 3);
  // A rename moves the row: nothing stays behind under the old name.
  EXPECT_TRUE(rec.propertys.own->get("num2").isNil());
  // The variant's roll passes below num1 + num3 = 33, the base's below num1 + 40 = 50.
  struct Case {
    int id;
    double roll;
    bool attacks;
    double skill;
  };
  // Each graph is tried on both sides of its limit, because the roll must be strictly below it: 32
  // attacks and 33 does not, 49 attacks and 50 does not. The skill tells the graphs apart, 5 from
  // the variant's node 3 and 2 from the base's.
  for (Case c : {Case{902, 32, true, 5}, Case{902, 33, false, -1}, Case{901, 49, true, 2},
                 Case{901, 50, false, -1}}) {
    std::string at = std::to_string(c.id) + " roll " + std::to_string(c.roll);
    // Node 3 sets the skill on the attacking branch only, so a -1 that survives the think shows
    // that the other branch ran.
    rec.propertys.skillID = -1;
    // 901 adds 40 to num1 and needs the base's 10 for its limit of 50; with the variant's 30 the
    // limit would be 70 and a roll of 50 would attack.
    rec.propertys.own->set(Value("num1"), Value(c.id == 902 ? 30 : 10));
    // A group left in the queue would be played in place of the think graph, and the roll would go
    // unused.
    rec.nextActions.clear();
    std::vector<std::string> calls = fx.thinkWithRoll(c.id, c.roll);
    // rfind from position 0 tests for a prefix, so the arguments of the attack call do not matter.
    bool attacked = std::any_of(calls.begin(), calls.end(), [](const std::string& s) {
      return s.rfind("aiAttackObj(", 0) == 0;
    });
    EXPECT_EQ(attacked, c.attacks) << at;
    EXPECT_EQ(rec.propertys.skillID, c.skill) << at;
  }
}

struct Refusal {
  // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* what;
  std::string variant;             // the text of ai/902.txt
  std::vector<std::string> lines;  // every "is not registered" line, in order
};

// GoogleTest finds this by the namespace of Refusal, so it has to stay beside it; without it a
// failure would print the parameter's raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.what;
}

struct GraphVariantRefusalTest : ::testing::TestWithParam<Refusal> {};

// Every case gets the same neighbours and differs in 902.txt alone: 901 is a sound base, 903 a
// variant, 904 a full graph without toThink, and 906 a record whose braces never close. No file is
// written for 950.
TEST_P(GraphVariantRefusalTest, IsRefusedWithOneLine) {
  const Refusal& c = GetParam();
  testing::GraphDir dir;
  dir.write("901.txt", testing::graphText(901, kBaseRows, kBaseNodes));
  dir.write("903.txt", variantText(903, 901, ""));
  dir.write("904.txt", testing::graphText(904, "", node(2, "attack", "")));
  dir.write("906.txt", "{ id = 906, items = { ");
  dir.write("902.txt", c.variant);
  testing::AiStateFixture fx(dir.root().c_str());
  fx.state.load("ai_obj/ai_902");
  // A refused behaviour leaves no function behind, not even its init.
  EXPECT_FALSE(fx.state.hasFunction("doInit_902"));
  std::vector<std::string> lines;
  // The log is filtered by the phrase that ends a refusal, so other log lines do not disturb the
  // comparison, while a second refusal would.
  for (const std::string& line : fx.state.log().lines()) {
    if (line.find("is not registered") != std::string::npos)
      lines.push_back(line);
  }
  EXPECT_EQ(lines, c.lines);
}

// The expected log when only 902 is at fault. Cases whose base is refused as well spell out both
// lines, the base's first.
std::vector<std::string> refused(std::string reason) {
  return {"ai/902.txt: " + reason + "; behaviour 902 is not registered"};
}

// Positions in the messages count from 1. Naming a field counts as a change even when the value is
// the base's: in NodeThatChangesNothing, link1 = -1 on node 5 passes and only the bare node 4 is
// refused. A variant that names itself falls under the rule against variants as bases. Nothing is
// repaired on the way: dropping node 4 leaves node 3 linked to it, and renaming num1 leaves node 2
// reading the old name, so both fail the checks of the finished graph.
INSTANTIATE_TEST_SUITE_P(
    Faults, GraphVariantRefusalTest,
    ::testing::Values(
        Refusal{"BaseWithoutAFile", variantText(902, 950, ""),
                refused("variantOf: its base 950 has no graph file ai/950.txt")},
        Refusal{"BaseThatIsAVariant", variantText(902, 903, ""),
                refused("variantOf: its base ai/903.txt is itself a variant; a variant's base is "
                        "a full graph")},
        Refusal{"ItselfAsItsBase", variantText(902, 902, ""),
                refused("variantOf: its base ai/902.txt is itself a variant; a variant's base is "
                        "a full graph")},
        Refusal{"BaseThatFailsItsChecks",
                variantText(902, 904, ""),
                {"ai/904.txt: graph: no toThink; a graph has exactly one; behaviour 904 is not "
                 "registered",
                 "ai/902.txt: variantOf: its base ai/904.txt is refused; behaviour 902 is not "
                 "registered"}},
        Refusal{"RowOfNoName",
                variantText(902, 901, "propertys = { { command = \"num9\", value = 1 } },"),
                refused("propertys[1]: \"num9\" names no own property row of its base ai/901.txt")},
        Refusal{
            "RowThatIsABaseProperty",
            variantText(902, 901, "propertys = { { command = \"speed\", value = 1 } },"),
            refused("propertys[1]: \"speed\" names no own property row of its base ai/901.txt")},
        Refusal{"RowThatChangesNothing",
                variantText(902, 901, "propertys = { { command = \"num1\" } },"),
                refused("propertys[1]: \"num1\" changes nothing")},
        Refusal{"NodeOfNoId", variantText(902, 901, "items = { { id = 40, link1 = 3 } },"),
                refused("items[1]: node 40 is no node of its base ai/901.txt")},
        Refusal{"NodeThatChangesNothing",
                variantText(902, 901, "items = { { id = 5, link1 = -1 }, { id = 4 } },"),
                refused("items[2]: node 4 changes nothing")},
        Refusal{"NodeChangedTwice",
                variantText(902, 901, "items = { { id = 5, link1 = 7 }, { id = 5, link1 = 4 } },"),
                refused("items[2]: a second change of node 5")},
        Refusal{"DropOfNoNode", variantText(902, 901, "dropItems = { 40 },"),
                refused("dropItems[1]: node 40 is no node of its base ai/901.txt")},
        Refusal{"DropTwice", variantText(902, 901, "dropItems = { 4, 4 },"),
                refused("dropItems[2]: node 4 is dropped twice")},
        Refusal{"BaseThatCannotBeRead",
                variantText(902, 906, ""),
                {"ai/906.txt: not a record: unclosed '{' at line 1, column 23; "
                 "behaviour 906 is not registered",
                 "ai/902.txt: variantOf: its base ai/906.txt is refused; behaviour 902 is not "
                 "registered"}},
        Refusal{
            "ChangeOfAWrongShape",
            variantText(902, 901, "items = { { id = 5, link1 = 3 }, { id = 3, link1 = \"4\" } },"),
            refused("node 3: variant.items[2].link1: is not a number")},
        Refusal{
            "AddOfAWrongShape",
            variantText(902, 901,
                        "addItems = { { id = 8, command = \"attack\", parameters = { { 1 } } } },"),
            refused("node 8: variant.addItems[1].parameters[1]: is neither a number nor a text")},
        Refusal{"ChangeOfADroppedNode",
                variantText(902, 901,
                            "dropItems = { 5 }, items = { { id = 2, link2 = -1 }, { id = 5, "
                            "link1 = 4 } },"),
                refused("items[2]: node 5 is one of dropItems")},
        Refusal{"AddOfANodeTheBaseHas",
                variantText(902, 901, "addItems = { { id = 5, command = \"attack\" } },"),
                refused("addItems[1]: node 5 is already in its base ai/901.txt; a change of it "
                        "goes under items")},
        Refusal{"ExpansionThatFailsTheChecks", variantText(902, 901, "dropItems = { 4 },"),
                refused("node 3: link1 names no node (4)")},
        Refusal{"RenameThatLeavesANodeReadingTheOldName",
                variantText(902, 901, "propertys = { { command = \"num1\", newName = \"n\" } },"),
                refused("node 2: random100 parameter 1: expression \"num1 + 40\": \"num1\" is "
                        "neither a property nor a query")},
        Refusal{"FieldThatAVariantHasNot", variantText(902, 901, "talks = {},"),
                refused("variant.talks: is not a field of variant")},
        Refusal{"IdThatIsNotTheFilesName", variantText(905, 901, ""),
                refused("graph: its id 905 is not the AI id of its file name (902)")}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace arpg::script::ai_obj
