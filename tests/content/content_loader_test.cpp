/*
 * Checks how record text becomes typed rows and how faults are told. Two schemas tie field names
 * to struct members; readRows works on a text, loadRows on a file under an asset root, and rowsFor
 * hands out rows shared between runtime states. Faults come back as lines beside the rows, each
 * led by the file's name, and the tests compare the whole list, so an extra or a lost line fails
 * as well. The tests on disk need their directory made and set as the root before they load.
 */
#include "content/loader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/schema.hpp"
#include "content/shared_rows.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/state.hpp"

namespace arpg::content {
namespace {

// Optional weight keeps "not given" apart from a weight of 0, while kind has no such state and is
// therefore marked as required in the schema.
struct Component {
  int kind = 0;
  std::optional<double> weight;
};

// The initialisers here are the defaults: a field that the record leaves out keeps its value, so
// level stays 1 and speed 0.
struct Thing {
  int id = 0;
  std::string name;
  int level = 1;
  double speed = 0;
  NumberOrText time = 0;
  std::optional<std::string> note;
  std::vector<Component> parts;
};

// Defined ahead of kThing because that schema is built from this one, and objects of one source
// file are initialised in the order they are written.
const Schema<Component> kComponent{
    "part",
    {
        Field<Component>("kind", &Component::kind).required(),
        Field<Component>("weight", &Component::weight).range(0, 1000),
    }};

// The order of the fields counts: the keyed table lists a row's entries in this order and not in
// the order of the file. A record without an id is refused even though only name is marked as
// required.
const Schema<Thing> kThing{"thing",
                           {
                               Field<Thing>("id", &Thing::id).range(1, 1e9),
                               Field<Thing>("name", &Thing::name).required(),
                               Field<Thing>("level", &Thing::level).range(1, 99),
                               Field<Thing>("speed", &Thing::speed),
                               Field<Thing>("time", &Thing::time),
                               Field<Thing>("note", &Thing::note),
                               Field<Thing>("parts", &Thing::parts, kComponent),
                           }};

// Serves both as the path under the asset root and as the head of each expected line, so changing
// it means changing the expected texts too.
constexpr std::string_view kFile = "config/things.records";

TEST(ContentLoader, ReadsEveryFieldIntoTheTypedRowAndAppliesDefaults) {
  Loaded<Thing> got = readRows(R"({
      { id = 7, name = "gate", level = 3, speed = 1.5, time = "3,6", note = "n",
        parts = { { kind = 2, weight = 40 }, { kind = 3 } } },
      { id = 8, name = "wall", time = 12 } })",
                               kFile, kThing);
  ASSERT_TRUE(got.ok());
  EXPECT_TRUE(got.lines.empty());
  ASSERT_EQ(got.rows->size(), 2u);
  // Rows are looked up by id, 7 here, whereas the index into rows() further down is the place in
  // the file.
  const Thing* gate = got.rows->find(7);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->name, "gate");
  EXPECT_EQ(gate->level, 3);
  EXPECT_EQ(gate->speed, 1.5);
  EXPECT_EQ(gate->time, NumberOrText(std::string("3,6")));
  EXPECT_EQ(gate->note, "n");
  ASSERT_EQ(gate->parts.size(), 2u);
  EXPECT_EQ(gate->parts[0].weight, 40);
  // The second part gives no weight, so the optional stays empty and does not become 0.
  EXPECT_EQ(gate->parts[1].weight, std::nullopt);
  const Thing* wall = got.rows->find(8);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->level, 1);  // the default
  EXPECT_EQ(wall->time, NumberOrText(12));
  EXPECT_EQ(wall->note, std::nullopt);
  EXPECT_TRUE(wall->parts.empty());
  EXPECT_EQ(got.rows->rows()[0].id, 7);  // file order
}

struct BadRecord {
  const char* name;
  const char* record;  // the second record of the file, after a sound one
  const char* line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadRecord; without it a failing case would be printed as raw bytes.
void PrintTo(const BadRecord& c, std::ostream* os) {
  *os << c.name << ": " << c.record;
}

class ContentLoaderRefuses : public ::testing::TestWithParam<BadRecord> {};

// The refused record is one line and is left out; the sound records before and after it load.
TEST_P(ContentLoaderRefuses, TheRecordWithOneLineAndLoadsTheOthers) {
  const BadRecord& c = GetParam();
  // The bad record stands between two sound ones, which is why the expected lines say thing[2]:
  // places count from 1.
  std::string text =
      std::string("{ { id = 1, name = \"a\" }, ") + c.record + ", { id = 3, name = \"c\" } }";
  Loaded<Thing> got = readRows(text, kFile, kThing);
  // A refused record does not make the load fail: ok() holds while lines is not empty, so a caller
  // that wants to know about faults has to look at both.
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got.lines, std::vector<std::string>{c.line});
  ASSERT_EQ(got.rows->size(), 2u);
  EXPECT_EQ(got.rows->find(1)->name, "a");
  EXPECT_EQ(got.rows->find(3)->name, "c");
  EXPECT_EQ(got.rows->find(2), nullptr);
}

// Each line gives the path down to the fault. In NestedFault the first part is sound and the
// second has weight 2000, over the limit of 1000, hence parts[2].weight. TooLargeForInt uses
// 3000000000 because a 32-bit int ends at 2147483647. One faulty part refuses the whole record,
// not just that part.
const BadRecord kBadRecords[] = {
    {"MissingRequired", "{ id = 2 }", "config/things.records: thing[2].name: is missing"},
    {"MissingId", "{ name = \"b\" }", "config/things.records: thing[2].id: is missing"},
    {"OutOfRange", "{ id = 2, name = \"b\", level = 100 }",
     "config/things.records: thing[2].level: 100 is out of range 1..99"},
    {"NotWhole", "{ id = 2, name = \"b\", level = 2.5 }",
     "config/things.records: thing[2].level: 2.5 is not a whole number"},
    {"TooLargeForInt", "{ id = 2, name = \"b\", time = 3000000000 }",
     "config/things.records: thing[2].time: 3000000000 is too large for a whole-number field"},
    {"TextForNumber", "{ id = 2, name = \"b\", speed = \"fast\" }",
     "config/things.records: thing[2].speed: is not a number"},
    {"NumberForText", "{ id = 2, name = 5 }",
     "config/things.records: thing[2].name: is not a text"},
    {"RecordForNumberOrText", "{ id = 2, name = \"b\", time = {} }",
     "config/things.records: thing[2].time: is neither a number nor a text"},
    {"UnknownField", "{ id = 2, name = \"b\", colour = 1 }",
     "config/things.records: thing[2].colour: is not a field of thing"},
    {"PositionalItem", "{ id = 2, name = \"b\", 5 }",
     "config/things.records: thing[2][1]: a record holds named fields only"},
    {"NotARecord", "\"b\"", "config/things.records: thing[2]: is not a record"},
    {"NestedFault",
     "{ id = 2, name = \"b\", parts = { { kind = 1 }, { kind = 1, weight = 2000 } } }",
     "config/things.records: thing[2].parts[2].weight: 2000 is out of range 0..1000"},
    {"NestedMissing", "{ id = 2, name = \"b\", parts = { { weight = 1 } } }",
     "config/things.records: thing[2].parts[1].kind: is missing"},
    {"NestedNotAList", "{ id = 2, name = \"b\", parts = 4 }",
     "config/things.records: thing[2].parts: is not a list of records"},
    {"NestedNamedEntry", "{ id = 2, name = \"b\", parts = { x = { kind = 1 } } }",
     "config/things.records: thing[2].parts: is not a list of records"},
    {"IdOutOfRange", "{ id = 0, name = \"b\" }",
     "config/things.records: thing[2].id: 0 is out of range 1..1000000000"},
};

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, ContentLoaderRefuses, ::testing::ValuesIn(kBadRecords),
                         [](const auto& c) { return std::string(c.param.name); });

// The second record is sound by itself and is refused only because id 1 is taken; the name "a"
// shows that the later row does not overwrite the earlier one.
TEST(ContentLoader, ADuplicateIdIsRefusedAndTheFirstRowKeepsIt) {
  Loaded<Thing> got =
      readRows("{ { id = 1, name = \"a\" }, { id = 1, name = \"b\" } }", kFile, kThing);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got.lines, std::vector<std::string>{
                           "config/things.records: thing[2].id: duplicate id 1; the first row "
                           "keeps it"});
  EXPECT_EQ(got.rows->find(1)->name, "a");
}

// A fault in the outer list concerns no single record, so the line carries no thing[n]. The
// unclosed text is 24 characters long and the fault is placed just past its end, at column 25.
TEST(ContentLoader, ATextThatIsNoRecordListGivesNoRowsAndOneLine) {
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"", "config/things.records: the file is empty"},
      {"{ { id = 1, name = \"a\" }",
       "config/things.records: not a record list: unclosed '{' at line 1, column 25"},
      {"{ rows = { } }",
       "config/things.records: rows: the list holds records by place, not by name"},
  };
  for (const Case& c : cases) {
    Loaded<Thing> got = readRows(c.text, kFile, kThing);
    EXPECT_EQ(got.lines, std::vector<std::string>{c.line}) << c.text;
  }
}

// With one record to a file there is no place to count, so the path starts with thing and not
// thing[1]. Here a fault leaves no row at all, as there are no other records to keep.
TEST(ContentLoader, AFileOfOneRecordGivesItsRowOrOneLine) {
  LoadedRecord<Thing> good = readRecordFile("{ id = 5, name = \"gate\", parts = { { kind = 1 } } }",
                                            "levels/x.records", kThing);
  ASSERT_TRUE(good.row);
  EXPECT_TRUE(good.lines.empty());
  EXPECT_EQ(good.row->parts.size(), 1u);

  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"{ id = 5, name = \"gate\", parts = { { kind = \"x\" } } }",
       "levels/x.records: thing.parts[1].kind: is not a number"},
      {"{ id = 5 }", "levels/x.records: thing.name: is missing"},
      {"{ id = 5, name = \"gate\"",
       "levels/x.records: not a record: unclosed '{' at line 1, column 24"},
      {"", "levels/x.records: the file is empty"},
  };
  for (const Case& c : cases) {
    LoadedRecord<Thing> got = readRecordFile(c.text, "levels/x.records", kThing);
    EXPECT_FALSE(got.row) << c.text;
    EXPECT_EQ(got.lines, std::vector<std::string>{c.line});
  }
}

// The running test's name is part of the directory's name, so two different tests of this fixture
// do not write into each other's files.
struct ContentFiles : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("arpg_content_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  runtime::AssetRoot root;
  void SetUp() override {
    // The config folder has to be made first, since opening an output stream creates a file but
    // not its parent directories.
    std::filesystem::create_directories(dir / "config");
    root.set(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Opening this way empties a file that is already there, which the tests below use to change a
  // file between two loads. Binary mode keeps the bytes as given.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
};

TEST_F(ContentFiles, AFileUnderTheRootLoads) {
  write("config/things.records", "{ { id = 4, name = \"d\" } }");
  Loaded<Thing> got = loadRows(root, kFile, kThing);
  ASSERT_TRUE(got.ok());
  EXPECT_TRUE(got.lines.empty());
  EXPECT_EQ(got.rows->find(4)->name, "d");
}

TEST_F(ContentFiles, AFileThatCannotBeReadGivesNoRowsAndOneLine) {
  runtime::AssetRoot none;
  // An empty path stands for "no root set", which gives its own line and is not taken as the
  // working directory.
  none.set({});
  struct Case {
    // A reference, so root and none must outlive the table; both do, being a fixture member and a
    // local declared before it.
    const runtime::AssetRoot& root;
    std::string file;
    std::string line;
  } cases[] = {
      {root, "config/missing.records", "config/missing.records: cannot be read: no such file"},
      {root, "config", "config: cannot be read: not a regular file"},
      {root, "../things.records", "../things.records: not a path inside the assets"},
      {none, "config/things.records", "config/things.records: no asset root is set"},
  };
  for (const Case& c : cases) {
    Loaded<Thing> got = loadRows(c.root, c.file, kThing);
    EXPECT_FALSE(got.ok()) << c.file;
    EXPECT_EQ(got.lines, std::vector<std::string>{c.line});
  }
}

// The second record has no name, so the one load yields one row and one line. Both states must
// show that same result although the file is emptied between their calls.
TEST_F(ContentFiles, AStateLoadsAFileOnceAndSharesTheRowsWithEveryOtherState) {
  write("config/things.records", "{ { id = 4, name = \"d\" }, { id = 5 } }");
  runtime::ModuleRegistry registry;
  runtime::State first(registry), second(registry);
  first.service<runtime::AssetRoot>().set(dir);
  second.service<runtime::AssetRoot>().set(dir);
  const Loaded<Thing>& a = rowsFor(first, kFile, kThing);
  // The file changes on disk: the rows already loaded for this root are the ones every state
  // gets.
  write("config/things.records", "{ }");
  const Loaded<Thing>& b = rowsFor(second, kFile, kThing);
  ASSERT_TRUE(a.ok());
  // This compares the pointers and not the contents: both states hold the very same row set.
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(b.rows->size(), 1u);
  // Each state's log has the refused record once, however often it asks.
  rowsFor(first, kFile, kThing);
  const std::vector<std::string> line{"config/things.records: thing[2].name: is missing"};
  EXPECT_EQ(first.log().lines(), line);
  EXPECT_EQ(second.log().lines(), line);
}

// The store of the process keeps no file for itself: rows that no state holds any more are freed,
// and a state made after that reads the file as it is then.
TEST_F(ContentFiles, RowsThatNoStateHoldsAreFreedAndTheNextStateReadsTheFileAgain) {
  write("config/things.records", "{ { id = 4, name = \"d\" } }");
  runtime::ModuleRegistry registry;
  // A weak pointer watches the rows without owning them; a shared one here would keep them alive
  // and defeat the test.
  std::weak_ptr<const RowSet<Thing>> gone;
  {
    // The inner block ends the state's life before the check. Only the weak pointer is taken out
    // of it, because the reference that rowsFor returns must not be used once the state is gone.
    runtime::State state(registry);
    state.service<runtime::AssetRoot>().set(dir);
    gone = rowsFor(state, kFile, kThing).rows;
  }
  EXPECT_TRUE(gone.expired());
  write("config/things.records", "{ { id = 5, name = \"e\" } }");
  runtime::State later(registry);
  later.service<runtime::AssetRoot>().set(dir);
  const Loaded<Thing>& rows = rowsFor(later, kFile, kThing);
  ASSERT_TRUE(rows.ok());
  EXPECT_EQ(rows.rows->find(4), nullptr);
  ASSERT_NE(rows.rows->find(5), nullptr);
  EXPECT_EQ(rows.rows->find(5)->name, "e");
}

// The text names the fields as note, name, id, parts on purpose, so the expected order can come
// only from the schema. Level, speed and time are not in the text and still appear, filled from
// their defaults.
TEST(ContentLoader, TheKeyedTableHoldsEachRowUnderItsIdWithTheFieldsInSchemaOrder) {
  Loaded<Thing> got =
      readRows("{ { note = \"n\", name = \"a\", id = 9, parts = { { kind = 1, weight = 2 } } } }",
               kFile, kThing);
  runtime::TablePtr table = keyedTable(*got.rows, kThing);
  // The key is the id: the only row is found under 9 and not under place 1. Nested parts have no
  // id and are kept by place, so the first part is get(1).
  runtime::TablePtr row = table->get(9).table();
  ASSERT_TRUE(row);
  std::vector<std::string> names;
  for (const auto& e : row->entries())
    names.emplace_back(e.key.text());
  EXPECT_EQ(names,
            (std::vector<std::string>{"id", "name", "level", "speed", "time", "note", "parts"}));
  EXPECT_EQ(row->get("level"), runtime::Value(1));
  EXPECT_EQ(row->get("parts").table()->get(1).table()->get("weight"), runtime::Value(2));
}

}  // namespace
}  // namespace arpg::content
